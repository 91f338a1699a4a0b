#pragma once
// Frame of every dialog: the title panel P_Title (L_SW_Code, L_SW_Desc) at the top, the
// body, and the button panel P_Button at the bottom. Cancel closes with Rejected; the OK
// button calls Btn_OKClick, which validates and then accepts.
#include "shell/core/Platform.h"

#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class QPushButton;
class QHBoxLayout;

namespace quillon {

class TProgram;
class TBody_Scroll;

class TDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int Title_Height = 69;
    static constexpr int Button_Panel_Height = 40;
    static constexpr int Button_Width = 110;
    static constexpr int Button_Height = 28;
    // Room kept for the window frame while it is not yet known.
    static constexpr int Frame_Allowance_Width = 8;
    static constexpr int Frame_Allowance_Height = 32;

    TDialog(TProgram& program, TPlatform& platform, QWidget* parent = nullptr);

    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QWidget* P_Body = nullptr;
    QWidget* P_Button = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    // Fixed client size with a fixed border. A shown window that grows stays on its screen
    // (see Fit_To_Screen).
    void Set_Client_Size(int width, int height);

    virtual void Set_Lang() {}

    // Shrinks the window, if need be, so that it fits on the available area of its screen
    // (title bar and frame included) and moves it onto that area. The body then scrolls, so
    // that every field stays reachable and the button panel stays on the screen. Done when the
    // window shows and whenever a shown window changes its client size.
    void Fit_To_Screen();
    // True while the body does not fit on the screen and scrolls.
    bool Body_Scrolls() const;
    // A resizable window is kept at least as wide as its button panel (done when it shows).
    void Keep_Button_Panel_Whole();

    void setVisible(bool visible) override;

public Q_SLOTS:
    virtual void Btn_OKClick() { accept(); }

protected:
    // Adds a further button to the button panel, left of OK.
    QPushButton* Add_Panel_Button(const QString& name);

    TProgram& m_program;
    TPlatform& m_platform;
    QHBoxLayout* m_buttonLayout = nullptr;

private:
    void Return_Focus();

    QFrame* m_titleLine = nullptr;
    TBody_Scroll* m_bodyScroll = nullptr;
    QSize m_clientSize;         // set by Set_Client_Size: the size the window asks for
    QPointer<QWidget> m_opener; // the window that was active when this one showed
};

} // namespace quillon
