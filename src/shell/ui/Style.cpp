/*
 * Builds the shared fonts from one Verdana helper and sets up windows, labels and buttons with the
 * program's colour, font and object names.
 */
#include "shell/ui/Style.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace quillon::style {

namespace {
QFont Verdana(int points, bool bold) {
    QFont f(QStringLiteral("Verdana"));
    f.setStyleHint(QFont::SansSerif);
    // If Verdana is missing, DejaVu Sans and then any sans-serif face are tried.
    f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}
} // namespace

QFont Base_Font() {
    return Verdana(8, false);
}
QFont Code_Font() {
    return Verdana(24, false);
}
QFont Bold_Font() {
    return Verdana(8, true);
}

void Apply_Window_Style(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Window_Background);
    w->setPalette(pal);
    // Without auto-fill the Window colour set above would not be painted behind the widget.
    w->setAutoFillBackground(true);
    w->setFont(Base_Font());
}

QLabel* Make_Label(QWidget* parent, const QString& name, const QFont& font, const QColor& colour) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(font);
    // The default QColor() is invalid, so callers that pass no colour keep the inherited text
    // colour.
    if (colour.isValid()) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, colour);
        l->setPalette(pal);
    }
    return l;
}

QPushButton* Make_Button(QWidget* parent, const QString& name, int width, int height) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setFixedSize(width, height);
    return b;
}

} // namespace quillon::style
