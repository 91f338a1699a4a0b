/*
 * Reads single values from a project's ParGen.xml for the description-file generators and the
 * other variants' editors. Each reader loads the file through Load_Root, finds its elements among
 * the root's direct children and falls back value by value, so a file that lacks some elements
 * still yields the rest.
 */
#include "params/core/ParGen_Readers.h"

#include "shell/core/Convert.h"
#include "shell/core/Xml.h"

#include <QDomDocument>
#include <QFileInfo>

namespace quillon::pargen {

namespace {

// The root of the file, or a null node when the file is missing or no usable document.
QDomNode Load_Root(const QString& path, QDomDocument& doc) {
    // The existence check comes first, so a missing file returns a null node without a load
    // attempt. The caller keeps `doc` alive for as long as it reads from the returned root.
    if (!QFileInfo::exists(path) || !xml::Load(path, doc).ok) return {};
    return xml::Root(doc);
}

std::optional<QString> Element_Text(const QDomNode& root, const char* name) {
    const QDomElement e = root.firstChildElement(QString::fromLatin1(name));
    // Only the first direct child of that name counts. An element that is present but empty gives
    // an empty string, not nothing.
    if (e.isNull()) return std::nullopt;
    return e.text();
}

int Element_Int(const QDomNode& root, const char* name, int fallback) {
    const std::optional<QString> text = Element_Text(root, name);
    return text ? Str_To_Int_Def(*text, fallback) : fallback;
}

} // namespace

TProfinet_Params Read_Profinet_Params(const QString& parGenPath) {
    TProfinet_Params params;
    QDomDocument doc;
    const QDomNode root = Load_Root(parGenPath, doc);
    if (root.isNull()) return params;
    params.nbIn = Element_Int(root, "PROFINET_NB_IN", params.nbIn);
    params.nbOut = Element_Int(root, "PROFINET_NB_OUT", params.nbOut);
    if (const std::optional<QString> name = Element_Text(root, "PROFINET_NAME_STA"))
        params.stationName = *name;
    // This also catches an element that is present but blank or all spaces, which the lookup above
    // copied in.
    if (params.stationName.trimmed().isEmpty()) params.stationName = QStringLiteral("SERIAL");
    return params;
}

std::optional<TProfibus_Lengths> Read_Profibus_Lengths(const QString& parGenPath) {
    QDomDocument doc;
    const QDomNode root = Load_Root(parGenPath, doc);
    if (root.isNull()) return std::nullopt;
    return TProfibus_Lengths{Element_Int(root, "PROFINET_NB_IN", 0), Element_Int(root, "PROFINET_NB_OUT", 0)};
}

TEDE_Device_Params Read_EDE_Device_Params(const QString& parGenPath) {
    TEDE_Device_Params params;
    QDomDocument doc;
    const QDomNode root = Load_Root(parGenPath, doc);
    if (root.isNull()) return params;
    // A missing or non-numeric BACnet_Type reads as 0, so the IP instance is chosen.
    const bool serial = Element_Int(root, "BACnet_Type", 0) == 1;
    params.deviceInstance =
        Element_Text(root, serial ? "BACnet_Ser_DEV_IDE" : "BACnet_DEV_IDE").value_or(QString());
    // A missing element compares unequal to "1" and gives false, as do " 1" and "01".
    params.longNames = Element_Text(root, "BACnet_Desc_Chars_Limit") == QStringLiteral("1");
    return params;
}

bool Read_BACnet_Desc_Limit(const QString& parGenPath) {
    QDomDocument doc;
    const QDomNode root = Load_Root(parGenPath, doc);
    return !root.isNull() && Element_Text(root, "BACnet_Desc_Chars_Limit") == QStringLiteral("1");
}

int Read_DMX_Num_Channels(const QString& parGenPath) {
    constexpr int All_Channels = 512;
    QDomDocument doc;
    const QDomNode root = Load_Root(parGenPath, doc);
    return root.isNull() ? All_Channels : Element_Int(root, "DMX_Num_Channels", All_Channels);
}

} // namespace quillon::pargen
