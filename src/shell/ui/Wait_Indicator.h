#pragma once
// A small modal window shown while the program waits for an external program: the windows
// behind it keep painting but take no input until the wait ends.
#include "shell/core/Start_Program.h"

#include <QDialog>

class QLabel;

namespace quillon {

class TWait_Indicator : public QDialog {
    Q_OBJECT
public:
    TWait_Indicator(const QString& text, QWidget* parent = nullptr);
    QLabel* L_Wait = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override; // the user cannot close it
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TWait_Indicator_Starter;
    bool m_done = false;
};

// Start_Program behind a wait indicator.
class TWait_Indicator_Starter : public IProgram_Starter {
public:
    TWait_Indicator_Starter(QWidget* parent, QString text) : m_parent(parent), m_text(std::move(text)) {}
    void Set_Text(const QString& text) { m_text = text; }
    TStart_Result Start(const QString& NomeSW, const QStringList& Parameter, int tipo,
                        const QString& workDir) override;

private:
    QWidget* m_parent;
    QString m_text;
};

} // namespace quillon
