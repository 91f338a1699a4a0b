/*
 * A modal busy window, and a program starter that shows it for the length of one Start_Program
 * call. The window refuses both closing and Escape until the starter sets m_done, then the starter
 * closes it.
 */
#include "shell/ui/Wait_Indicator.h"

#include "shell/ui/Style.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace quillon {

TWait_Indicator::TWait_Indicator(const QString& text, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FWait_Indicator"));
    // The hints give a title bar but no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    style::Apply_Window_Style(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    L_Wait = style::Make_Label(this, QStringLiteral("L_Wait"), style::Bold_Font(), style::Title_Grey);
    L_Wait->setText(text);
    L_Wait->setWordWrap(true);
    layout->addWidget(L_Wait);
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("PB_Wait"));
    bar->setRange(0, 0); // busy
    bar->setTextVisible(false);
    bar->setFixedHeight(14);
    layout->addWidget(bar);
    setFixedWidth(340);
}

void TWait_Indicator::closeEvent(QCloseEvent* event) {
    // m_done is set only by TWait_Indicator_Starter, just before its own close call.
    if (m_done)
        event->accept();
    else
        event->ignore();
}

void TWait_Indicator::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return; // no way out while waiting
    QDialog::keyPressEvent(event);
}

TStart_Result TWait_Indicator_Starter::Start(const QString& NomeSW, const QStringList& Parameter, int tipo,
                                             const QString& workDir) {
    // The indicator is a local object, so it is closed and destroyed when Start returns, whatever
    // the result.
    TWait_Indicator indicator(m_text, m_parent);
    indicator.show();
    const TStart_Result result = Start_Program(NomeSW, Parameter, tipo, workDir);
    indicator.m_done = true;
    indicator.close();
    return result;
}

} // namespace quillon
