#pragma once
// Pieces shared by the three bank builders: the description of a stop, the one-byte text
// encoding of banks 1 and 2, and a little-endian writer that places fields by their table.
#include "image/core/Image_Layout.h"
#include "shell/core/Message.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace quillon::image {

// Why the build stopped: the file, where in it (server 2, read variable 1; publish row 3), which
// attribute, and what is wrong; in texts of the text table, looked up when shown.
using TImage_Error = TFailure;

TFailure Image_Failure(const QString& file, TMessage place, const QString& attribute, TMessage problem);
// The message for the user: the headline of every stop, then "file, place, attribute: problem".
QString Stop_Message(const TFailure& stop);

// Places and problems.
TMessage Place_Element(const QString& element);
TMessage Place_Server(int server);
TMessage Place_Variable(int server, bool read, int variable);
TMessage Place_Row(bool publish, int row);
TMessage Problem_Not_Integer(const QString& value);

// Index of the first character that does not fit in one byte, if any.
std::optional<qsizetype> First_Wide_Char(const QString& text);
// The problem of a character above U+00FF at `index` of `text`.
TMessage Problem_Wide_Char(const QString& text, qsizetype index);
// One byte per character: the low 8 bits of each UTF-16 unit.
QByteArray Byte_Text(const QString& text);

// Stores the low `size` bytes of `value` little-endian at `p`.
void Put_LE(char* p, std::uint64_t value, int size);
// Reads `size` bytes little-endian.
std::uint64_t Get_LE(const char* p, int size);

// Appends to a bank from its first byte; records are laid out by their field tables.
class TBank_Writer {
public:
    explicit TBank_Writer(QByteArray& bank) : m_bank(bank) { m_bank.clear(); }

    qsizetype Pos() const { return m_bank.size(); }
    // Appends `size` zero bytes for a record and returns its offset.
    qsizetype Add_Record(int size);
    // Sets a field of the record at `record` to `value` (its low bytes, little-endian).
    void Set(qsizetype record, const TField_Desc& field, std::uint64_t value);
    // Sets `size` bytes at `offset` inside a field.
    void Set_Part(qsizetype record, const TField_Desc& field, int offset, int size, std::uint64_t value);
    // Copies bytes into a field (at most its width).
    void Set_Bytes(qsizetype record, const TField_Desc& field, const char* bytes, int size);
    void Append(const QByteArray& bytes) { m_bank.append(bytes); }
    void Append_Zero() { m_bank.append('\0'); }

private:
    QByteArray& m_bank;
};

} // namespace quillon::image

#include "shell/core/Message.h"

#include "shell/core/Xml.h"
#include "shell/core/Xml_Tree.h"

namespace quillon::image {

// Reads the attributes of one element of a project file. A failure fills `error` with the
// file, the place and the attribute, and gives false so that reads chain with ||.
struct TAttribute_Reader {
    const TXml_Attributes& e;
    QString file;
    TMessage place;
    TImage_Error& error;

    bool Fail(QLatin1String attribute, TMessage problem) const;
    // A mandatory attribute.
    bool Text(QLatin1String attribute, QString& value) const;
    // A mandatory attribute that reaches the bank one byte per character.
    bool Byte_Text(QLatin1String attribute, QString& value) const;
    // A mandatory attribute that must be an integer.
    bool Integer(QLatin1String attribute, int& value) const;
};

enum class TLoad_Result { Missing, Loaded, Failed };

// The build's failure for a project file (`fileName`) that cannot be read or is not
// well-formed, as the XML reader gave it.
TImage_Error Parse_Failure(const QString& fileName, const xml::TParse_Result& parsed);

// Reads the bytes of a project file for the build, within the limits of every XML read. A
// missing file is no error; one that cannot be read fills `error` and gives Failed.
TLoad_Result Load_Project_Bytes(const QString& path, const QString& fileName, QByteArray& bytes,
                                TImage_Error& error);

// A section longer than its bank may hold stops the build: `text` (bank 2 or bank 3 too big)
// with the bytes needed, the excess and the limit, for `file`. `check` gives the same.
bool Section_Fits(qint64 length, int text, const QString& file, TImage_Error& error);

// Joins the parts of a place with ", ", skipping empty ones.
TMessage Join_Place(TMessage a, const TMessage& b);

} // namespace quillon::image
