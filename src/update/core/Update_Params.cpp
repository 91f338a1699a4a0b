/*
 * Builds the Ethernet_Update.xml document from a TUpdate_Request and reads such a document back
 * into TUpdate_Parameters. Writing is table driven: Head_Fields gives the head elements,
 * Targets_Of picks the firmware and bank targets from the option, and Operation_Fields with
 * Operation_Value gives the children of each Operation. Reading checks the numbers it needs
 * through Number and takes flags through Flag_Of. It stops at the first unusable value with a
 * reason naming the element and, where there is one, the operation.
 */
#include "update/core/Update_Params.h"

#include "shell/core/Atomic_File.h"
#include "shell/core/Convert.h"
#include "shell/core/Xml.h"
#include "variants/core/Variant.h"

#include <QDir>

namespace quillon {

namespace {

// Head of the file, in order: constant texts, the variant's title and the device address.
enum class THead { Text, Title, Device_Address };
// text is used only by THead::Text rows; Title and Device_Address rows leave it nullptr and take
// their value from Update_Title and the request.
struct THead_Field {
    const char* element;
    const char* text;
    THead kind = THead::Text;
};
const THead_Field Head_Fields[] = {
    {"Version", "1000"},
    {"Title", nullptr, THead::Title},
    {"IP_Address_Dev", nullptr, THead::Device_Address},
    {"Application_Port", "10000"},
    {"Boot_Port", "2008"},
    {"Boot_Port_Sec", "2007"},
    {"Address_Protection", "0x07800"},
};

// The four kinds of operation, in the order they are written.
enum TTarget : int { Firmware = 0, Bank1, Bank2, Bank3, Target_Count };
struct TTarget_Row {
    const char* fileName; // below the project folder; nullptr: the firmware in the master folder
    const char* startAddress;
};
// Indexed by TTarget. The nullptr fileName of the firmware row makes Operation_Value use
// Firmware_File_Name under dirMaster instead of a path under dirProject.
const TTarget_Row Targets[Target_Count] = {
    {nullptr, "0x8000"},
    {"bin/bank1.bin", "0x07000"},
    {"bin/bank2.bin", "0xA0000"},
    {"bin/bank3.bin", "0xC0000"},
};

// Children of each Operation, in order. Values that depend on the operation or the
// request are computed by kind; the others are constant per firmware/bank operation.
enum class TValue { Constant, File_Name, Start_Address, Read_Back, GoToApp_After };
// firmware and bank hold the text written for Constant rows on the firmware and bank operations;
// the computed kinds leave them nullptr because Operation_Value returns before reading them.
struct TOperation_Field {
    const char* element;
    TValue kind;
    const char* firmware;
    const char* bank;
};
const TOperation_Field Operation_Fields[] = {
    {"Ope_Protection_Enabled", TValue::Constant, "", ""},
    {"Ope_GoToBoot_Before", TValue::Constant, "0", "0"},
    {"Ope_GoToApp_Before", TValue::Constant, "0", "0"},
    {"Ope_IP_Address", TValue::Constant, "", ""},
    {"Ope_Port", TValue::Constant, "2008", "2008"},
    {"Ope_Port_Sec", TValue::Constant, "2007", "2007"},
    {"Ope_Erase_Memory", TValue::Constant, "0", "0"},
    {"Ope_FileName", TValue::File_Name, nullptr, nullptr},
    {"Ope_Start_Address", TValue::Start_Address, nullptr, nullptr},
    {"Ope_Memory_Type", TValue::Constant, "0", "0"},
    {"Ope_Bank_Type", TValue::Constant, "1", "2"},
    {"Ope_Read_Back", TValue::Read_Back, nullptr, nullptr},
    {"Ope_Write_CSS", TValue::Constant, "1", "0"},
    {"Ope_Address_CSS", TValue::Constant, "0x07A00", "0x07A00"},
    {"Ope_Command_CSS", TValue::Constant, "0x02", "0x02"},
    {"Ope_Write_Internal_Data", TValue::Constant, "0", "0"},
    {"Ope_WID_Address", TValue::Constant, "0x07810", "0x07810"},
    {"Ope_WID_Command", TValue::Constant, "0x02", "0x02"},
    {"Ope_WID_Data", TValue::Constant, "0x00, 0x00, 0x00, 0x01", "0x00, 0x00, 0x00, 0x01"},
    {"Ope_GoToApp_After", TValue::GoToApp_After, nullptr, nullptr},
};

QString Flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// For a bank the file name is dirProject + "/bin/bank1.bin" and so on, while the firmware uses
// dirMaster; both are converted to the platform's separators.
QString Operation_Value(const TOperation_Field& f, TTarget target, const TUpdate_Request& r) {
    const TTarget_Row& row = Targets[target];
    switch (f.kind) {
    case TValue::File_Name: {
        const QString& base = target == Firmware ? r.dirMaster : r.dirProject;
        const QString name = row.fileName ? QString::fromLatin1(row.fileName) : Firmware_File_Name();
        return QDir::toNativeSeparators(base + QLatin1Char('/') + name);
    }
    case TValue::Start_Address:
        return QString::fromLatin1(row.startAddress);
    case TValue::Read_Back:
        return Flag(r.readBack);
    // With option 0 the operations get firmware 0, bank1 0, bank2 0, bank3 1; option 1 gives
    // firmware 1; option 2 gives bank3 1 and the other banks 0.
    case TValue::GoToApp_After:
        // The device starts its application after the last operation of the option.
        return Flag(target == Firmware ? r.option == Option_Firmware : target == Bank3);
    case TValue::Constant:
        break;
    }
    return QString::fromLatin1(target == Firmware ? f.firmware : f.bank);
}

// Option 0 gives firmware, bank1, bank2 and bank3; option 1 gives firmware only; option 2 gives
// the three banks. Any other value gives an empty list, and the written Operations element then
// holds no Operation.
QList<TTarget> Targets_Of(int option) {
    QList<TTarget> list;
    if (option == Option_Firmware_And_Configuration || option == Option_Firmware) list.append(Firmware);
    if (option == Option_Firmware_And_Configuration || option == Option_Configuration)
        list << Bank1 << Bank2 << Bank3;
    return list;
}

QString Update_Title() {
    return QStringLiteral("Talvora - ") + Current_Variant().SW_Code() + QStringLiteral(" Ethernet Update");
}

} // namespace

QString Firmware_File_Name() {
    return Current_Variant().Firmware_File_Name();
}

// Head elements come first in table order, then a fixed Protections element, then one Operation
// per target with every Operation_Fields child in table order. Read_Update_Parameters looks
// children up by name, so it does not rely on this order.
QByteArray Compile_XML_Parameter_New_Boot(const TUpdate_Request& request) {
    QDomDocument doc = xml::New_Document();
    QDomElement root = xml::Add_Element(doc, doc, QStringLiteral("Ethernet_Update"));
    for (const THead_Field& h : Head_Fields)
        xml::Add_Text(doc, root, QString::fromLatin1(h.element),
                      h.kind == THead::Title            ? Update_Title()
                      : h.kind == THead::Device_Address ? request.ipAddress
                                                        : QString::fromLatin1(h.text));
    QDomElement protections = xml::Add_Element(doc, root, QStringLiteral("Protections"));
    xml::Add_Text(doc, protections, QStringLiteral("Protection"), QStringLiteral("0x29E"));
    QDomElement operations = xml::Add_Element(doc, root, QStringLiteral("Operations"));
    for (const TTarget target : Targets_Of(request.option)) {
        QDomElement op = xml::Add_Element(doc, operations, QStringLiteral("Operation"));
        for (const TOperation_Field& f : Operation_Fields)
            xml::Add_Text(doc, op, QString::fromLatin1(f.element), Operation_Value(f, target, request));
    }
    return xml::Serialize(doc);
}

bool Write_Update_Parameter_File(const QString& dirProgram, const TUpdate_Request& request, QString* error) {
    return Write_File_Atomic(dirProgram + QLatin1Char('/') + Update_File_Name,
                             Compile_XML_Parameter_New_Boot(request), error);
}

namespace {

// Reads a number element ("0x..." or decimal) into `out`; false with a reason otherwise.
template <typename T>
bool Number(const QDomNode& parent, const char* name, T& out, QString* error, quint32 max) {
    const QDomElement e = xml::Child(parent, QString::fromLatin1(name));
    const QString text = e.text().trimmed();
    const auto v = Str_To_Int(text);
    // A missing element and an unparsable, negative or too large value all fail, and the message
    // tells missing apart from unusable. With max 65535, "0x2710" and "10000" are accepted while
    // "70000" and "-1" are refused.
    if (e.isNull() || !v || *v < 0 || quint32(*v) > max) {
        if (error)
            *error = e.isNull()
                         ? QStringLiteral("%1 is missing").arg(QLatin1String(name))
                         : QStringLiteral("%1 is not a usable number: \"%2\"").arg(QLatin1String(name), text);
        return false;
    }
    // The range check above keeps the cast to T lossless for the maxima used here: 65535 into
    // quint16, 255 into quint8 and 0x7FFFFFFF into quint32.
    out = T(*v);
    return true;
}

// Only the exact text "1" after trimming counts as set; "true", "01" or empty text give false, so
// the empty Ope_Protection_Enabled that the writer produces reads as off.
bool Flag_Of(const QDomNode& parent, const char* name) {
    return xml::Child_Text(parent, QString::fromLatin1(name)).trimmed() == QStringLiteral("1");
}

} // namespace

bool Read_Update_Parameters(const QByteArray& bytes, TUpdate_Parameters& params, QString* error) {
    // params is cleared first; after a false return it may still hold the values read before the
    // failure.
    params = TUpdate_Parameters();
    QDomDocument doc;
    const auto parsed = xml::Parse(bytes, doc);
    if (!parsed.ok) {
        if (error)
            *error = parsed.problem == xml::TProblem::Not_Well_Formed
                         ? QStringLiteral("the parameter file is not well-formed XML (%1)").arg(parsed.error)
                         : QStringLiteral("the parameter file is refused: %1").arg(parsed.error);
        return false;
    }
    QDomNode root = xml::Root(doc);
    while (!root.isNull() && !root.isElement()) root = root.nextSibling();
    // Version, Title and IP_Address_Dev are taken as text without checks; an unusable device
    // address shows only when an operation needs it.
    params.version = xml::Child_Text(root, QStringLiteral("Version"));
    params.title = xml::Child_Text(root, QStringLiteral("Title"));
    params.ipAddress = xml::Child_Text(root, QStringLiteral("IP_Address_Dev")).trimmed();
    if (!Number(root, "Application_Port", params.applicationPort, error, 65535) ||
        !Number(root, "Boot_Port", params.bootPort, error, 65535) ||
        !Number(root, "Boot_Port_Sec", params.bootPortSec, error, 65535))
        return false;
    const QDomElement operations = xml::Child(root, QStringLiteral("Operations"));
    if (operations.isNull()) {
        if (error) *error = QStringLiteral("Operations is missing");
        return false;
    }
    int index = 0;
    for (QDomNode n = operations.firstChild(); !n.isNull(); n = n.nextSibling()) {
        // Other children are skipped and not counted, so index is the 1-based position among
        // Operation elements, as used in the error message.
        if (!n.isElement() || n.nodeName() != QStringLiteral("Operation")) continue;
        ++index;
        TUpdate_Operation op;
        QString why;
        op.fileName = xml::Child_Text(n, QStringLiteral("Ope_FileName")).trimmed();
        op.ipAddress = xml::Child_Text(n, QStringLiteral("Ope_IP_Address")).trimmed();
        if (op.fileName.isEmpty()) why = QStringLiteral("Ope_FileName is empty");
        // The numbers are checked only when the file name is present, so why always names the
        // first problem found.
        if (why.isEmpty()) {
            // The first failing value leaves its reason in `why`.
            (void)(Number(n, "Ope_Start_Address", op.startAddress, &why, 0x7FFFFFFF) &&
                   Number(n, "Ope_Port", op.port, &why, 65535) &&
                   Number(n, "Ope_Port_Sec", op.portSec, &why, 65535) &&
                   Number(n, "Ope_Memory_Type", op.memoryType, &why, 255) &&
                   Number(n, "Ope_Bank_Type", op.bankType, &why, 255));
        }
        // Flags are read even after a failure; op is discarded anyway when why is set.
        op.eraseMemory = Flag_Of(n, "Ope_Erase_Memory");
        op.readBack = Flag_Of(n, "Ope_Read_Back");
        op.writeCss = Flag_Of(n, "Ope_Write_CSS");
        // The CSS address and command are required only when Ope_Write_CSS is 1; otherwise they
        // stay 0.
        if (why.isEmpty() && op.writeCss)
            (void)(Number(n, "Ope_Address_CSS", op.cssAddress, &why, 0x7FFFFFFF) &&
                   Number(n, "Ope_Command_CSS", op.cssCommand, &why, 255));
        op.goToBootBefore = Flag_Of(n, "Ope_GoToBoot_Before");
        op.goToAppBefore = Flag_Of(n, "Ope_GoToApp_Before");
        op.writeInternalData = Flag_Of(n, "Ope_Write_Internal_Data");
        op.protectionEnabled = Flag_Of(n, "Ope_Protection_Enabled");
        op.goToAppAfter = Flag_Of(n, "Ope_GoToApp_After");
        if (!why.isEmpty()) {
            if (error) *error = QStringLiteral("operation %1: %2").arg(index).arg(why);
            return false;
        }
        params.operations.append(op);
    }
    // An Operations element with no Operation inside, as written for an option outside 0..2, is
    // refused here.
    if (params.operations.isEmpty()) {
        if (error) *error = QStringLiteral("Operations holds no Operation");
        return false;
    }
    return true;
}

} // namespace quillon
