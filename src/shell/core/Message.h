#pragma once
// A message kept as data until it is shown: parts that are entries of the text table (with
// their %1, %2 ... arguments) or literal texts, joined without separator. A failure made before
// a change of language is shown in the new language.
#include <QList>
#include <QString>
#include <QStringList>

namespace quillon {

struct TText_Part {
    int index = -1; // entry of the text table; -1: the literal below
    QStringList args;
    QString literal;
    QList<long long> numbers; // for the texts whose places are "%d", in their order

    QString Text() const;
};

struct TMessage {
    QList<TText_Part> parts;

    TMessage() = default;
    // One entry of the text table with its arguments.
    explicit TMessage(int index, QStringList args = {}) { Add(index, std::move(args)); }

    TMessage& Add(int index, QStringList args = {});
    // An entry whose places are "%d", filled with `numbers` in order.
    TMessage& Add_Percent_D(int index, QList<long long> numbers);
    TMessage& Add_Literal(const QString& text);
    bool Is_Empty() const { return parts.isEmpty(); }
    QString Text() const;
};

// Replaces each "%d" of `text`, in order, by the next number; extra "%d" stay as they are.
QString Format_Percent_D(QString text, std::initializer_list<long long> numbers);

// Why reading, checking or writing a file failed: what is wrong and where. `section`, `row` and
// `column` name the faulty cell of a table editor (0 when not about a cell), so that the editor
// can select it.
struct TFailure {
    TMessage problem;
    QString file;      // file name, empty when none applies
    TMessage place;    // "publish row 3", empty when none applies
    QString attribute; // attribute or element of the place, when the problem is about one
    int group = 0;     // the record that holds the table (a server, counted from 1), 0 when none
    int section = 0;
    int row = 0;
    int column = 0;

    // "file, place, attribute "X": problem" (the parts that apply).
    QString Detail() const;
};

} // namespace quillon
