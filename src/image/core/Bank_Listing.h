#pragma once
// Reading bank files back: every field with its offset and value, addresses resolved to the
// texts they point at, and what does not fit the layout. Works on any bytes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

namespace quillon::image {

struct TBank_Field {
    qint64 offset = 0;
    int size = 0;
    QString name;   // "server[1].username_add"
    QVariant value; // qint64 for numbers, QString otherwise
    QString shown;  // the value as the listing shows it
    bool hasText = false;
    QString text; // the text an address points at
};

struct TBank_Report {
    QString file;
    int bank = 0; // 1, 2 or 3
    std::uint32_t loadAddress = 0;
    qint64 size = 0;
    QList<TBank_Field> fields;
    QStringList problems;
};

// 1, 2 or 3 from the file name (bank1.bin ...) or, failing that, from the content; 0 when
// neither tells.
int Guess_Bank(const QString& fileName, const QByteArray& bytes);

// Decodes `bytes` as bank `bank` (1 to 3) loaded at its usual address.
TBank_Report Read_Bank_Fields(const QByteArray& bytes, int bank, const QString& file = QString());

// The listing of one report for people.
QString Bank_Listing_Text(const TBank_Report& report);
// Every report as one JSON document.
QByteArray Bank_Listing_Json(const QList<TBank_Report>& reports);

} // namespace quillon::image
