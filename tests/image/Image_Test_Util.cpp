/*
 * Builds the three project files as XML text from short key/value descriptions, filling
 * unspecified attributes with defaults so that each test states only what it varies. Project wraps
 * a temporary folder: write and remove prepare files, build runs Compile_Device_Image and expects
 * success, and build_error expects a failure and returns its message. Expect_File_Stop combines
 * these for a single bad file in a fresh project.
 */
#include "Image_Test_Util.h"

#include "support/TestUtil.h"

#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace quillon::test {
namespace {

// Beyond the HTML escapes, line breaks become character references, because an XML parser would
// turn literal line breaks in attribute values into spaces.
QString Escape(const QString& v) {
    return v.toHtmlEscaped()
        .replace(QLatin1String("\n"), QLatin1String("&#10;"))
        .replace(QLatin1String("\r"), QLatin1String("&#13;"));
}

// Defaults first, in their order, with overrides replacing them; extra keys appended.
QString Merge(const QList<std::pair<QString, QString>>& defaults, const Key_Values& overrides) {
    // Each override replaces the value of its default key in place, keeping the default order.
    // Keys without a default are appended in override order.
    QList<std::pair<QString, QString>> all = defaults;
    for (const auto& [k, v] : overrides) {
        bool found = false;
        for (auto& d : all)
            if (d.first == QLatin1String(k)) {
                d.second = v;
                found = true;
            }
        if (!found) all.append({QString::fromLatin1(k), v});
    }
    QString s;
    for (const auto& [k, v] : all)
        if (v != QLatin1String("<absent>")) s += QStringLiteral(" %1=\"%2\"").arg(k, Escape(v));
    return s;
}

} // namespace

// Keys become element names unescaped, while their texts are escaped. The version comment follows
// the root element.
QByteArray Par_Gen_Xml(const Key_Values& values) {
    QString s = QStringLiteral("<Par_Gen>");
    for (const auto& [k, v] : values)
        s += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(k), v.toHtmlEscaped());
    s += QStringLiteral("</Par_Gen><!--SW_VERSION = 1.005-->");
    return s.toUtf8();
}

// With no defaults, only the given pairs appear, in their order.
QString Attributes(const Key_Values& values) {
    return Merge({}, values);
}

// The read and write variable elements are concatenated into their two lists, and the server
// attributes start from the enabled, anonymous defaults.
QString Server_Xml(const Key_Values& attributes, const QStringList& readVars, const QStringList& writeVars) {
    const QString attrs = Merge({{"Enable", "1"},
                                 {"ServerAddress", "opc.tcp://10.0.0.1:4840"},
                                 {"Authorization", "Anonymous"},
                                 {"UserName", ""},
                                 {"Password", ""},
                                 {"Certificate", ""},
                                 {"PrivateKey", ""},
                                 {"SecurityType", "None"},
                                 {"SecurityPolicy", "None"},
                                 {"Mnemonic", ""}},
                                attributes);
    return QStringLiteral("<OPC_UA_Server%1><OPC_UA_Variables><OPC_UA_Read_Var>%2</OPC_UA_Read_Var>"
                          "<OPC_UA_Write_Var>%3</OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server>")
        .arg(attrs, readVars.join(QString()), writeVars.join(QString()));
}

QString Var_Xml(const Key_Values& attributes) {
    const QString attrs = Merge({{"Enable", "1"},
                                 {"DisplayName", "v"},
                                 {"NodeType", "Numeric"},
                                 {"NodeID", "1001"},
                                 {"VarType", "Int16"},
                                 {"NameSpaceIndex", "2"},
                                 {"VarArray", "Variable"},
                                 {"Start", "0"},
                                 {"Length", "0"},
                                 {"OnChange", "0"},
                                 {"OnCMD", "0"},
                                 {"OnTimer", "0"},
                                 {"Time", "1000"},
                                 {"Position", "0"},
                                 {"Swap", "0"},
                                 {"Swap_Word", "0"},
                                 {"Swap_All", "0"},
                                 {"Mnemonic", ""}},
                                attributes);
    return QStringLiteral("<Variable%1/>").arg(attrs);
}

QByteArray OPC_UA_Client_Xml(const QStringList& servers) {
    return QStringLiteral("<OPC_UA_Client><OPC_UA_Server_List>%1</OPC_UA_Server_List></OPC_UA_Client>")
        .arg(servers.join(QString()))
        .toUtf8();
}

QString Publish_Row(const Key_Values& attributes) {
    return QStringLiteral("<row%1/>")
        .arg(Merge({{"Topic", "t"}, {"Retained", "N"}, {"QoS", "0"}, {"Mnemonic", "m"}}, attributes));
}

// Differs from a publish row only in its empty Retained default.
QString Subscribe_Row(const Key_Values& attributes) {
    return QStringLiteral("<row%1/>")
        .arg(Merge({{"Topic", "t"}, {"Retained", ""}, {"QoS", "0"}, {"Mnemonic", "m"}}, attributes));
}

QByteArray MQTT_Set_Topic_Xml(const QStringList& publish, const QStringList& subscribe) {
    return QStringLiteral("<MQTT_Set_Topic><MQTT_Publish>%1</MQTT_Publish><MQTT_Subscribe>%2</MQTT_Subscribe>"
                          "</MQTT_Set_Topic><!--SW_VERSION = 1.005-->")
        .arg(publish.join(QString()), subscribe.join(QString()))
        .toUtf8();
}

// A folder that could not be created fails the test but does not stop it.
Project::Project() {
    EXPECT_TRUE(m_dir.isValid());
}

void Project::write(const QString& name, const QByteArray& bytes) const {
    Write_All(file(name), bytes);
}

// Removing a file that does not exist is harmless, since the result of QFile::remove is ignored.
void Project::remove(const QString& name) const {
    QFile::remove(file(name));
}

// On failure the test is marked failed with the message, and the banks are returned as they are.
TImage_Banks Project::build() const {
    TImage_Banks banks;
    QString error;
    EXPECT_TRUE(Compile_Device_Image(path(), banks, error)) << error.toStdString();
    return banks;
}

// A build that unexpectedly succeeds fails the test and returns an empty message.
QString Project::build_error() const {
    TImage_Banks banks;
    QString error;
    EXPECT_FALSE(Compile_Device_Image(path(), banks, error));
    return error;
}

// A fresh project holding only this file. The message must name the file and contain each expected
// piece.
void Expect_File_Stop(const char* fileName, const File_Stop_Case& c) {
    Project p;
    p.write(QString::fromLatin1(fileName), c.file);
    const QString error = p.build_error();
    EXPECT_TRUE(error.contains(QLatin1String(fileName))) << error.toStdString();
    for (const QString& s : c.mustContain) EXPECT_TRUE(error.contains(s)) << error.toStdString();
}

} // namespace quillon::test
