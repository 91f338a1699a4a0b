#include "shell/core/Message.h"

#include "lang/core/TextTable.h"

namespace quillon {

namespace {
constexpr int Txt_Place_Attribute = 3507; // attribute "%1"
}

QString TText_Part::Text() const {
    if (index < 0) return literal;
    QString text = T(index);
    for (const QString& arg : args) text = text.arg(arg);
    return text;
}

TMessage& TMessage::Add(int index, QStringList args) {
    parts.append(TText_Part{index, std::move(args), {}});
    return *this;
}

TMessage& TMessage::Add_Literal(const QString& text) {
    parts.append(TText_Part{-1, {}, text});
    return *this;
}

QString TMessage::Text() const {
    QString text;
    for (const TText_Part& part : parts) text += part.Text();
    return text;
}

QString Format_Percent_D(QString text, std::initializer_list<long long> numbers) {
    qsizetype from = 0;
    for (const long long n : numbers) {
        const qsizetype at = text.indexOf(QLatin1String("%d"), from);
        if (at < 0) break;
        const QString digits = QString::number(n);
        text.replace(at, 2, digits);
        from = at + digits.size();
    }
    return text;
}

QString TFailure::Detail() const {
    QString where = file;
    const auto add = [&where](const QString& part) {
        if (part.isEmpty()) return;
        if (!where.isEmpty()) where += QStringLiteral(", ");
        where += part;
    };
    add(place.Text());
    if (!attribute.isEmpty()) add(T(Txt_Place_Attribute).arg(attribute));
    const QString what = problem.Text();
    return where.isEmpty() ? what : where + QStringLiteral(": ") + what;
}

} // namespace quillon
