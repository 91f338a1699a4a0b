#pragma once
// Helpers of the image tests: a scratch project folder, expected byte strings written field by
// field, and the three project files built from short descriptions.
#include "image/core/Device_Image.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <utility>
#include <vector>

namespace quillon::test {

// Expected bytes, appended field by field, little-endian.
class Bytes {
public:
    Bytes& u8(std::uint32_t v) {
        m.append(static_cast<char>(v & 0xFF));
        return *this;
    }
    Bytes& u16(std::uint32_t v) { return u8(v).u8(v >> 8); }
    Bytes& u32(std::uint32_t v) { return u16(v).u16(v >> 16); }
    Bytes& zeros(int n) {
        m.append(n, '\0');
        return *this;
    }
    Bytes& raw(const QByteArray& b) {
        m.append(b);
        return *this;
    }
    Bytes& str(const char* s) { return raw(QByteArray(s)); }
    // Text plus its terminating zero.
    Bytes& strz(const char* s) { return str(s).u8(0); }
    Bytes& ref(std::uint32_t address, std::uint32_t length) { return u32(address).u32(length).u32(address); }
    const QByteArray& bytes() const { return m; }
    operator QByteArray() const { return m; }

private:
    QByteArray m;
};

inline std::uint32_t U32_At(const QByteArray& b, int offset) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b.at(offset + i));
    return v;
}
inline std::uint32_t U16_At(const QByteArray& b, int offset) {
    return static_cast<std::uint8_t>(b.at(offset)) | (static_cast<std::uint8_t>(b.at(offset + 1)) << 8);
}

using Key_Values = std::vector<std::pair<const char*, QString>>;

// <Par_Gen> with one element per key, as the parameter window writes it.
QByteArray Par_Gen_Xml(const Key_Values& values);

// Attributes of an element, in the given order.
QString Attributes(const Key_Values& values);

// A complete server element with its variables; the attributes override the defaults of an
// enabled, anonymous server without security.
QString Server_Xml(const Key_Values& attributes, const QStringList& readVars = {},
                   const QStringList& writeVars = {});
// A variable element: an enabled numeric Int16 read at position 0 every 1000 ms unless overridden.
QString Var_Xml(const Key_Values& attributes);
QByteArray OPC_UA_Client_Xml(const QStringList& servers);

// A publish row and a subscribe row with the mandatory attributes unless overridden.
QString Publish_Row(const Key_Values& attributes);
QString Subscribe_Row(const Key_Values& attributes);
QByteArray MQTT_Set_Topic_Xml(const QStringList& publish, const QStringList& subscribe);

// A scratch project folder.
class Project {
public:
    Project();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const;
    void remove(const QString& name) const;
    // Builds the banks; on a stop the test fails with the message.
    TImage_Banks build() const;
    // Builds the banks expecting a stop; returns the message.
    QString build_error() const;

private:
    QTemporaryDir m_dir;
};

// A project file that stops the build: the message names the file and each expected piece.
struct File_Stop_Case {
    const char* name;
    QByteArray file;
    QStringList mustContain;
};
void Expect_File_Stop(const char* fileName, const File_Stop_Case& c);

} // namespace quillon::test
