#pragma once
// The look shared by every window: colours, fonts and the title and button panels.
#include <QColor>
#include <QFont>
#include <QString>

class QWidget;
class QLabel;
class QPushButton;

namespace quillon::style {

inline const QColor Window_Background(248, 247, 237);
inline const QColor Title_Grey(128, 128, 128);
inline const QColor Frame_Silver(192, 192, 192);

QFont Base_Font(); // Verdana 8 pt (or the closest face present)
QFont Code_Font(); // Verdana 24 pt, for L_SW_Code
QFont Bold_Font();

// Paints a widget's background in the program colour.
void Apply_Window_Style(QWidget* w);

// Label helper: a QLabel with objectName, font and colour.
QLabel* Make_Label(QWidget* parent, const QString& name, const QFont& font, const QColor& colour = QColor());

// Push button with objectName, fixed size.
QPushButton* Make_Button(QWidget* parent, const QString& name, int width, int height);

} // namespace quillon::style
