/*
 * Builds the failure descriptions that stop an image build, turns project text into one byte per
 * character, and writes little-endian fields into a bank through TBank_Writer. A TAttribute_Reader
 * reads the attributes of one XML element. Each failed read fills the shared error with the file,
 * place and attribute, then returns false, so a run of reads stops at the first failure. Places
 * are combined with Join_Place, and Stop_Message turns the final TFailure into the text shown to
 * the user. A writer reserves a zeroed record with Add_Record before it sets any field of it.
 */
#include "image/core/Image_Common.h"

#include "image/core/Image_Texts.h"
#include "lang/core/Text_Table.h"
#include "shell/core/Convert.h"

#include <cstring>

namespace quillon::image {

TFailure Image_Failure(const QString& file, TMessage place, const QString& attribute, TMessage problem) {
    TFailure f;
    f.file = file;
    f.place = std::move(place);
    f.attribute = attribute;
    f.problem = std::move(problem);
    return f;
}

QString Stop_Message(const TFailure& stop) {
    return T(Txt_Not_Built) + QLatin1Char('\n') + stop.Detail();
}

TMessage Place_Element(const QString& element) {
    return TMessage(Txt_Place_Element, {element});
}
TMessage Place_Server(int server) {
    return TMessage(Txt_Place_Server, {QString::number(server)});
}
// Read and write variables use different texts but the same two numbers, server first and then
// variable.
TMessage Place_Variable(int server, bool read, int variable) {
    return TMessage(read ? Txt_Place_Read_Var : Txt_Place_Write_Var,
                    {QString::number(server), QString::number(variable)});
}
TMessage Place_Row(bool publish, int row) {
    return TMessage(publish ? Txt_Place_Publish_Row : Txt_Place_Subscribe_Row, {QString::number(row)});
}
TMessage Problem_Not_Integer(const QString& value) {
    return TMessage(Txt_Not_Integer, {value});
}

// Compares UTF-16 units, so a character outside the BMP is found at its high surrogate, whose
// value is above 0xFF.
std::optional<qsizetype> First_Wide_Char(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].unicode() > 0xFF) return i;
    return std::nullopt;
}

TMessage Problem_Wide_Char(const QString& text, qsizetype index) {
    // A surrogate pair is named as the whole character it encodes.
    char32_t code = text[index].unicode();
    QString shown(text[index]);
    // Only a high surrogate followed by a low one is combined; a lone surrogate is reported as its
    // own unit. Example: U+1F600 arrives as D83D DE00, is shown as both units and is coded as
    // 1F600, while U+20AC is coded as 20AC, padded to at least four uppercase hex digits.
    if (QChar::isHighSurrogate(code) && index + 1 < text.size() && text[index + 1].isLowSurrogate()) {
        code = QChar::surrogateToUcs4(text[index], text[index + 1]);
        shown = text.mid(index, 2);
    }
    return TMessage(
        Txt_Wide_Character,
        {shown, QStringLiteral("%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper(), text});
}

// Keeps only the low byte of each unit, with no check, so U+0100 would become 0x00. Run
// First_Wide_Char first wherever the text must survive, as TAttribute_Reader::Byte_Text does.
QByteArray Byte_Text(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) bytes[i] = static_cast<char>(text[i].unicode() & 0xFF);
    return bytes;
}

void Put_LE(char* p, std::uint64_t value, int size) {
    // Example: value 0x1234 with size 2 stores 0x34 and then 0x12; any bytes of `value` above
    // `size` are dropped.
    for (int i = 0; i < size; ++i) p[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint64_t Get_LE(const char* p, int size) {
    std::uint64_t value = 0;
    // Walks from the last byte down, so the first byte ends up least significant: bytes 0x34 0x12
    // give 0x1234. The uint8_t cast keeps a negative char from sign-extending into the result.
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(p[i]);
    return value;
}

qsizetype TBank_Writer::Add_Record(int size) {
    // The record starts where the bank currently ends. Its bytes are zero, so any field that is
    // never set stays zero.
    const qsizetype at = m_bank.size();
    m_bank.append(size, '\0');
    return at;
}

void TBank_Writer::Set(qsizetype record, const TField_Desc& field, std::uint64_t value) {
    Set_Part(record, field, 0, field.size, value);
}

void TBank_Writer::Set_Part(qsizetype record, const TField_Desc& field, int offset, int size,
                            std::uint64_t value) {
    // These checks run only in debug builds. The part must lie inside the field, be at most 8
    // bytes (what one uint64_t carries) and fall within bytes the bank has already reserved.
    Q_ASSERT(offset >= 0 && size <= 8 && offset + size <= field.size);
    Q_ASSERT(record + field.offset + offset + size <= m_bank.size());
    Put_LE(m_bank.data() + record + field.offset + offset, value, size);
}

void TBank_Writer::Set_Bytes(qsizetype record, const TField_Desc& field, const char* bytes, int size) {
    Q_ASSERT(record + field.offset + field.size <= m_bank.size());
    // A shorter source leaves the rest of the field as it was, which is zero after Add_Record; a
    // longer one is cut at the field's width.
    std::memcpy(m_bank.data() + record + field.offset, bytes,
                static_cast<std::size_t>(qMin(size, field.size)));
}

} // namespace quillon::image

#include "shell/core/Xml.h"
#include "shell/core/Xml_Tree.h"

#include <QFileInfo>

namespace quillon::image {

TImage_Error Parse_Failure(const QString& fileName, const xml::TParse_Result& parsed) {
    TImage_Error error;
    error.file = fileName;
    // Input that is not well-formed is wrapped in its own text, and a refusal keeps the reader's
    // message as it stands. Every other problem counts as unreadable.
    switch (parsed.problem) {
    case xml::TProblem::Not_Well_Formed:
        error.problem = TMessage(Txt_Not_Well_Formed, {parsed.error});
        break;
    case xml::TProblem::Refused:
        error.problem.Add_Literal(parsed.error);
        break;
    default:
        error.problem = TMessage(Txt_Cannot_Read, {parsed.error});
        break;
    }
    return error;
}

TLoad_Result Load_Project_Bytes(const QString& path, const QString& fileName, QByteArray& bytes,
                                TImage_Error& error) {
    if (const auto failure = Read_Project_File(path, fileName, bytes)) {
        error = *failure;
        return TLoad_Result::Failed;
    }
    // A null array after a read with no failure is taken as an absent file, which the caller may
    // accept.
    return bytes.isNull() ? TLoad_Result::Missing : TLoad_Result::Loaded;
}

bool Section_Fits(qint64 length, int text, const QString& file, TImage_Error& error) {
    // Example: with Section_Limit at 131071, a section of 131073 bytes is reported as 131073,
    // excess 2, limit 131071. The place and attribute stay empty because the whole file is at
    // fault.
    if (length <= Section_Limit) return true;
    error = Image_Failure(file, {}, {},
                          TMessage(text, {QString::number(length), QString::number(length - Section_Limit),
                                          QString::number(Section_Limit)}));
    return false;
}

TMessage Join_Place(TMessage a, const TMessage& b) {
    // An empty side hands back the other one unchanged, so no stray ", " appears.
    if (a.Is_Empty()) return b;
    if (b.Is_Empty()) return a;
    a.Add_Literal(QStringLiteral(", "));
    a.parts.append(b.parts);
    return a;
}

bool TAttribute_Reader::Fail(QLatin1String attribute, TMessage problem) const {
    // Fail is const yet sets `error`, because that member is a reference to the caller's error.
    error = Image_Failure(file, place, QString(attribute), std::move(problem));
    return false;
}

bool TAttribute_Reader::Text(QLatin1String attribute, QString& value) const {
    if (!e.Has_Attribute(attribute)) return Fail(attribute, TMessage(Txt_Attribute_Missing));
    value = e.Value(attribute);
    return true;
}

bool TAttribute_Reader::Byte_Text(QLatin1String attribute, QString& value) const {
    if (!Text(attribute, value)) return false;
    // The missing-attribute check comes first. A text holding a character above U+00FF is then
    // refused instead of being cut down by the free Byte_Text.
    if (const auto wide = First_Wide_Char(value)) return Fail(attribute, Problem_Wide_Char(value, *wide));
    return true;
}

bool TAttribute_Reader::Integer(QLatin1String attribute, int& value) const {
    QString text;
    if (!Text(attribute, text)) return false;
    const auto v = Str_To_Int(text);
    // Text that Str_To_Int rejects is quoted back in the problem.
    if (!v) return Fail(attribute, Problem_Not_Integer(text));
    value = *v;
    return true;
}

} // namespace quillon::image
