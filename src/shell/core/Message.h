#pragma once
// A message kept as data until it is shown: parts that are entries of the text table (with
// their %1, %2 ... arguments) or literal texts, joined without separator. A failure made before
// a change of language is shown in the new language.
#include <QList>
#include <QString>
#include <QStringList>

#include <type_traits>
#include <utility>

namespace quillon {

// An argument of a text: a literal, or another entry of the text table (a field's label),
// looked up with the text itself and without the blanks around it.
struct TText_Arg {
    int index = -1;
    QString literal;

    TText_Arg() = default;
    // Implicit: a literal (anything that is a text, never a number) is the usual argument.
    template <typename TText>
    requires(std::is_constructible_v<QString, TText> && !std::is_arithmetic_v<std::remove_cvref_t<TText>> &&
             !std::is_same_v<std::remove_cvref_t<TText>, TText_Arg>) TText_Arg(TText&& text)
        : literal(std::forward<TText>(text)) {}
    static TText_Arg Entry(int index) {
        TText_Arg a;
        a.index = index;
        return a;
    }
    QString Text() const;
};

struct TText_Part {
    int index = -1; // entry of the text table; -1: the literal below
    QList<TText_Arg> args;
    QString literal;
    QList<long long> numbers; // for the texts whose places are "%d", in their order

    QString Text() const;
};

struct TMessage {
    QList<TText_Part> parts;

    TMessage() = default;
    // One entry of the text table with its arguments.
    explicit TMessage(int index, QList<TText_Arg> args = {}) { Add(index, std::move(args)); }

    TMessage& Add(int index, QList<TText_Arg> args = {});
    // An entry whose places are "%d", filled with `numbers` in order.
    TMessage& Add_Percent_D(int index, QList<long long> numbers);
    TMessage& Add_Literal(const QString& text);
    bool Is_Empty() const { return parts.isEmpty(); }
    // The entry of the first part (-1 when empty or a literal): which text a failure tells.
    int First_Index() const { return parts.isEmpty() ? -1 : parts.front().index; }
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

    // "file, place, attribute "X": problem" (the parts that apply), as a message and as text.
    TMessage Detail_Message() const;
    QString Detail() const { return Detail_Message().Text(); }
};

} // namespace quillon
