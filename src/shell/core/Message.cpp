/*
 * Turns TMessage parts into text only when asked, so entries of the text table are looked up in
 * the language current at that moment. Each entry is fetched through T, its %N places are filled
 * from its arguments, and then its "%d" places are filled from its numbers. Literal parts pass
 * through unchanged. Detail_Message puts a failure's file, place and attribute ahead of its
 * problem, with ", " between those location pieces and ": " before the problem.
 */
#include "shell/core/Message.h"

#include "lang/core/Text_Table.h"
#include "shell/core/Shared_Texts.h"

namespace quillon {

namespace {

// Puts argument N into each %N in one pass, so that an argument that itself holds "%2" (a file
// name, a node identifier) is shown as it is instead of taking the next argument.
QString Fill_Args(const QString& text, const QList<TText_Arg>& args) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1].isDigit()) {
            int n = text[i + 1].digitValue();
            qsizetype end = i + 2;
            // A second digit is taken only when the two-digit number names an existing argument.
            // With 12 arguments, "%12" gives argument 12; with 3 arguments it gives argument 1
            // followed by a literal "2".
            if (end < text.size() && text[end].isDigit() && n * 10 + text[end].digitValue() <= args.size()) {
                n = n * 10 + text[end].digitValue();
                ++end;
            }
            // "%0", or a number past the last argument, is copied as it stands, character by
            // character.
            if (n >= 1 && n <= args.size()) {
                out += args[n - 1].Text();
                // Jumps to the last digit consumed, so the loop's ++i resumes right after the
                // place.
                i = end - 1;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
// Replaces each "%d", in order, by the next number; digits put in are not read again.
QString Fill_Percent_D(QString text, const QList<long long>& numbers) {
    qsizetype from = 0;
    for (const long long n : numbers) {
        const qsizetype at = text.indexOf(QLatin1String("%d"), from);
        if (at < 0) break;
        const QString digits = QString::number(n);
        text.replace(at, 2, digits);
        // Searching resumes after the inserted digits. For "%d of %d" with {5, 12}, the text
        // becomes "5 of %d" with the search resuming at 1, then "5 of 12". Numbers left over once
        // no "%d" remains are dropped by the break.
        from = at + digits.size();
    }
    return text;
}
} // namespace

QString TText_Arg::Text() const {
    // An entry used as an argument loses its surrounding blanks, so a label padded for a form fits
    // into a sentence.
    return index < 0 ? literal : T(index).trimmed();
}

QString TText_Part::Text() const {
    if (index < 0) return literal;
    // The %N arguments go in first, so a "%d" inside an argument's text is filled from `numbers`
    // as well.
    return Fill_Percent_D(Fill_Args(T(index), args), numbers);
}

TMessage& TMessage::Add(int index, QList<TText_Arg> args) {
    parts.append(TText_Part{index, std::move(args), {}});
    return *this;
}

TMessage& TMessage::Add_Percent_D(int index, QList<long long> numbers) {
    parts.append(TText_Part{index, {}, {}, std::move(numbers)});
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
    return Fill_Percent_D(std::move(text), QList<long long>(numbers));
}

TMessage TFailure::Detail_Message() const {
    TMessage m;
    bool where = false;
    const auto separate = [&] {
        if (where) m.Add_Literal(QStringLiteral(", "));
        where = true;
    };
    if (!file.isEmpty()) {
        m.Add_Literal(file);
        where = true;
    }
    // A place is shown only when it renders to non-empty text; an empty rendering neither adds a
    // separator nor counts as a location.
    if (!place.Is_Empty() && !place.Text().isEmpty()) {
        separate();
        m.parts += place.parts;
    }
    if (!attribute.isEmpty()) {
        separate();
        m.Add(Txt_Place_Attribute, {attribute});
    }
    // The colon appears only when at least one of file, place or attribute was written; otherwise
    // the problem stands alone.
    if (where) m.Add_Literal(QStringLiteral(": "));
    m.parts += problem.parts;
    return m;
}

} // namespace quillon
