#pragma once
// ParGen.xml: the communication parameters of a project, one element per parameter under the
// root Par_Gen, followed by the comment "SW_VERSION = 1.005". The values are kept as the texts
// the window's controls hold; each parameter's kind decides how a stored text is taken.
#include "params/core/ParGen_Table.h"
#include "shell/core/Shared_Texts.h"
#include "shell/core/Xml.h"

#include <QDomDocument>
#include <QString>

#include <array>
#include <optional>

namespace quillon::pargen {

// One text per parameter, indexed by Par, as its control holds it and as it is written.
using TParGen_Values = std::array<QString, Par_Count>;

// Every parameter at its default. A new project (no file yet) shows "10" as the MQTT send
// time; a file without that element leaves it empty.
TParGen_Values Default_Values(bool fileMissing);

// What the control of `p` holds after being set from an element's text, by the kind's rule:
// octets and texts as they are, whole (multi-line boxes keep line breaks as "\n"), flags
// "1" only for "1", int flags "1" for any integer text equal to 1, list
// positions as decimal numbers ("-1" for a position outside the list), entry texts as the
// entry matched ignoring case or else the first entry.
QString Read_Value(const TParGen_Param& p, const QString& text);

// The parameter's value as its control understands it: checked state of a check box,
// selected position of a list (-1 for none).
bool Checked(const TParGen_Values& v, TPar p);
int Selected(const TParGen_Values& v, TPar p);

// ParGen.xml as read, before any rule of the window or of the image build: the text of each
// parameter's element, nothing where the file has none. The window, the project check and the
// image build all read the file into this one model, each applying its own rules to it.
using TParGen_Texts = std::array<std::optional<QString>, Par_Count>;

// The texts of a parsed document: its first top-level node is the root, whatever it is; each
// parameter's element is the first child element of the root with its name.
// Only the elements of the variant's file are taken (without a variant, the program's): the
// values of panels the variant does not have stay at their defaults.
TParGen_Texts Texts_From_Document(const QDomDocument& doc);
TParGen_Texts Texts_From_Document(const QDomDocument& doc, const TVariant& variant);
// The window's values: each text by its kind's rule, the default where there is no element.
TParGen_Values Values_From_Texts(const TParGen_Texts& texts);
// Values_From_Texts of Texts_From_Document.
TParGen_Values Values_From_Document(const QDomDocument& doc);
TParGen_Values Values_From_Document(const QDomDocument& doc, const TVariant& variant);
// The texts that the values are read back as once they are written for the variant (the
// program's when not given): every element of its file present, the others absent.
TParGen_Texts Texts_Of(const TParGen_Values& values);
TParGen_Texts Texts_Of(const TParGen_Values& values, const TVariant& variant);

enum class TLoad_Status {
    Missing,   // no file: defaults for a new file
    Loaded,    // values from the file
    Unreadable // the file exists but cannot be read or is not well-formed: defaults
};

// The file at `path` read into the model.
struct TParGen_Read {
    TLoad_Status status = TLoad_Status::Missing;
    TParGen_Texts texts;      // when Loaded
    xml::TParse_Result parse; // the reader's outcome: why, when Unreadable
};
TParGen_Read Read_ParGen_File(const QString& path);
TParGen_Read Read_ParGen_File(const QString& path, const TVariant& variant);

struct TParGen_Load {
    TLoad_Status status = TLoad_Status::Missing;
    TParGen_Values values;
    QString error;        // the reader's description when Unreadable
    bool ioError = false; // Unreadable because the system refused to read it (not its content)
};

TParGen_Load Load_ParGen(const QString& path);
TParGen_Load Load_ParGen(const QString& path, const TVariant& variant);

// The document text: no declaration, no indentation, the elements that the variant's file
// holds in position order (the 108 of the shared panels, then those of its protocol panel).
// Without a variant, the one the program runs for.
QByteArray ParGen_Xml(const TParGen_Values& values);
QByteArray ParGen_Xml(const TParGen_Values& values, const TVariant& variant);

// First parameter whose text holds a character that an XML file cannot carry (control
// characters other than tab and line breaks, U+FFFE, U+FFFF, unpaired surrogates);
// Par_Count when there is none.
TPar Find_Unstorable(const TParGen_Values& values);

// Writes the file in one step. On failure nothing is written and `message` holds the text
// to show: a value that cannot be stored, or the reason the file cannot be written.
bool Save_ParGen(const QString& path, const TParGen_Values& values, QString* message = nullptr);
bool Save_ParGen(const QString& path, const TParGen_Values& values, const TVariant& variant,
                 QString* message);

// Message texts of loading and saving.
enum : int {
    Txt_File_Unreadable = 3571,
};

} // namespace quillon::pargen
