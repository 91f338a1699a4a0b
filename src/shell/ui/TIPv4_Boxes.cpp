/*
 * Edits an IPv4 address in four line edits of up to three digits each, with dot labels between
 * them. A "." typed in a box moves the focus to the next box, and the next box's text is selected
 * so it can be overwritten. Any change in any box emits Changed. Text joins the four boxes, and
 * Set_Text splits a dotted string back into them.
 */
#include "shell/ui/TIPv4_Boxes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>

namespace quillon {

TByte_Box::TByte_Box(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(3);
    setAlignment(Qt::AlignCenter);
    // The validator allows digits only, from none up to three; it does no range check, so 999 is
    // accepted.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this));
}

void TByte_Box::keyPressEvent(QKeyEvent* event) {
    // Both the typed text and the key code are checked. The last box has no `next` and swallows
    // the dot.
    if (event->text() == QStringLiteral(".") || event->key() == Qt::Key_Period) {
        if (next) {
            next->setFocus(Qt::TabFocusReason);
            next->selectAll();
        }
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TIPv4_Boxes::TIPv4_Boxes(const QString& baseName, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        m_boxes[i] = new TByte_Box(this);
        m_boxes[i]->setObjectName(baseName + QString::number(i + 1));
        m_boxes[i]->setFixedWidth(36);
        layout->addWidget(m_boxes[i]);
        if (i < 3) {
            auto* dot = new QLabel(QStringLiteral("."), this);
            dot->setFixedWidth(4);
            layout->addWidget(dot);
        }
        // Each box's textChanged is forwarded, so Set_Text and Set_Parts emit Changed up to four
        // times.
        connect(m_boxes[i], &QLineEdit::textChanged, this, &TIPv4_Boxes::Changed);
    }
    // The chain is linked only after all four boxes exist; box 3 keeps no `next`.
    for (int i = 0; i < 3; ++i) m_boxes[i]->next = m_boxes[i + 1];
    layout->addStretch(1);
}

QString TIPv4_Boxes::Text() const {
    return m_boxes[0]->text() + QLatin1Char('.') + m_boxes[1]->text() + QLatin1Char('.') +
           m_boxes[2]->text() + QLatin1Char('.') + m_boxes[3]->text();
}

void TIPv4_Boxes::Set_Text(const QString& dotted) {
    const QStringList p = dotted.split(QLatin1Char('.'));
    // Parts beyond four are ignored and missing ones are cleared. Example: "10.0.1" leaves the
    // fourth box empty.
    for (int i = 0; i < 4; ++i) m_boxes[i]->setText(i < p.size() ? p[i].trimmed() : QString());
}

void TIPv4_Boxes::Set_Parts(const QString& p1, const QString& p2, const QString& p3, const QString& p4) {
    m_boxes[0]->setText(p1);
    m_boxes[1]->setText(p2);
    m_boxes[2]->setText(p3);
    m_boxes[3]->setText(p4);
}

} // namespace quillon
