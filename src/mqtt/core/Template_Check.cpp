/*
 * Warns, without refusing, about templates that look like JSON but fail to parse once a sample
 * value replaces $VALUE$. Template_Warnings walks the rows in use of both grids and prefixes each
 * warning with its row's place text.
 */
#include "mqtt/core/Template_Check.h"

#include "shell/core/Row_File.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <tuple>

namespace quillon::mqtt {

namespace {
enum : int { Txt_Publish_Row = 3505, Txt_Subscribe_Row = 3506 };
} // namespace

std::optional<TMessage> Template_Json_Warning(const QString& templateText, const QString& dataType) {
    const QString payload = Sample_Payload(templateText, dataType);
    const QString trimmed = payload.trimmed();
    // Only payloads that start with { or [ after trimming are parsed. For example, {"v":$VALUE$}
    // passes with Int but warns with String, because the sample text is unquoted.
    if (!trimmed.startsWith(QLatin1Char('{')) && !trimmed.startsWith(QLatin1Char('['))) return std::nullopt;
    QJsonParseError error{};
    QJsonDocument::fromJson(payload.toUtf8(), &error);
    if (error.error == QJsonParseError::NoError) return std::nullopt;
    return TMessage(Txt_Not_Json, {error.errorString()});
}

QList<TMessage> Template_Warnings(const TTopics& topics) {
    QList<TMessage> warnings;
    for (const auto& [rows, key, templ, dataType, place] :
         {std::tuple{&topics.publish, int(Pub_Topic), int(Pub_Template), int(Pub_Data_Type),
                     int(Txt_Publish_Row)},
          std::tuple{&topics.subscribe, int(Sub_Topic), int(Sub_Template), int(Sub_Data_Type),
                     int(Txt_Subscribe_Row)}}) {
        const qsizetype used = Used_Rows(*rows, key);
        for (qsizetype r = 0; r < used; ++r) {
            const QStringList& row = (*rows)[r];
            const std::optional<TMessage> w =
                Template_Json_Warning(row.value(templ - 1), row.value(dataType - 1));
            if (!w) continue;
            // The message reads as place text with the 1-based row number, then ": ", then the
            // parser's own message parts.
            TMessage m(place, {QString::number(r + 1)});
            m.Add_Literal(QStringLiteral(": "));
            for (const TText_Part& part : w->parts) m.parts.append(part);
            warnings.append(m);
        }
    }
    return warnings;
}

} // namespace quillon::mqtt
