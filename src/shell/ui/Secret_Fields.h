#pragma once
// Pieces shared by windows that hold secrets and certificates: a masked line edit with an eye
// that shows the text while it is checked, and the loading of a PEM or other text file into a
// box.
#include <QIcon>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QLineEdit;
class QWidget;

namespace quillon {

class IMessages;

// A small eye drawn for the show toggles.
QIcon Eye_Icon();

// Masks `edit` and adds the eye at its right end; returns the toggle (named "<edit>_Show").
QAction* Add_Show_Toggle(QLineEdit* edit);

// Asks for a file (`chooser` when set, for tests; else the platform's open dialog) and returns
// its text; nothing when the user chose none or the file cannot be read (then said in `messages`).
std::optional<QString> Load_Text_File(QWidget* parent, IMessages& messages,
                                      const std::function<QString()>& chooser);

} // namespace quillon
