#pragma once
// The communication-parameters window: the parameters of ParGen.xml in numbered, collapsible
// category panels. Every showing reloads the file; OK checks the values and writes the file,
// Cancel drops the edits.
#include "params/core/ParGen_Check.h"
#include "params/core/ParGen_Layout.h"
#include "shell/ui/TDialog.h"

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QIcon;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace quillon {

class TCategory_Panel;
class TCategory_Panel_Group;
class TIPv4_Boxes;

class TFParGen : public TDialog {
    Q_OBJECT
public:
    TFParGen(TProgram& program, TPlatform& platform, QWidget* parent = nullptr);

    TCategory_Panel_Group* CPG = nullptr;

    // Loads the open project's ParGen.xml (or the defaults) into the controls and refreshes
    // the layout. The window runs it itself on every showing, so exec() is all a caller needs.
    void FormShow();
    // Captions, hints and the translated lists from the text table.
    void Set_Lang() override;
    // The layout refresh: rows shown, hidden, enabled and placed, panel heights, device type.
    void Move_GroupBoxs();
    // Checks the values; shows the first failure and returns false.
    bool Controllo_Dati();
    // The image build's refusal of values, checked last (the program's composition root hands
    // it in, since the build sits above the parameters).
    pargen::TBuild_Refusal Build_Refusal;

    // The values as the controls hold them, and setting them (without refreshing).
    pargen::TParGen_Values Values() const;
    void Set_Values(const pargen::TParGen_Values& values);

    QWidget* Control(pargen::TPar p) const { return m_controls[p]; }
    TCategory_Panel* Panel(pargen::TPanel p) const { return m_panels[static_cast<int>(p)]; }
    const pargen::TParGen_Layout& Layout() const { return m_layout; }

    // Name of the property set on a control that the check refused, until its value changes.
    static constexpr char Faulty_Property[] = "faulty";
    // Secrets are masked; certificate and key boxes can be loaded from a file.
    static bool Is_Secret(pargen::TPar p);
    static bool Is_Loadable(pargen::TPar p);
    // The file to load into a certificate or key box; the file dialog when not set (tests set it).
    std::function<QString()> Choose_File;
    void Load_From_File(pargen::TPar p);

    // The control marked as refused by the last check, if any.
    QWidget* Marked() const { return m_marked; }

public Q_SLOTS:
    void Btn_OKClick() override;
    // Escape, Cancel and the close button: asks first when a value was changed.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TRow_Widgets {
        QLabel* label = nullptr;
        QWidget* input = nullptr;   // edit, memo or list
        QCheckBox* check = nullptr; // check box of check and gateway rows
        TIPv4_Boxes* boxes = nullptr;
    };

    void Build_Panels();
    void Build_Row(const pargen::TParGen_Row& row);
    QWidget* Make_Input(const pargen::TParGen_Param& p, QWidget* parent);
    void Order_TAB_Panels();
    void Connect_Triggers();
    void Apply_Layout();
    void Fill_List(pargen::TPar p);
    void KeyPress(pargen::TPar p);
    void Set_Panel_Captions();
    void Add_Show_Toggle(QLineEdit* edit);
    void Add_Show_Toggle(QPlainTextEdit* memo);
    void Add_Load_Button(pargen::TPar p, QPlainTextEdit* memo);
    // After a refused check: the panel of `p` open, its control focused, in view and marked.
    void Show_Faulty(pargen::TPar p);
    void Mark_Faulty(QWidget* w);
    void Clear_Mark();

    std::array<QWidget*, pargen::Par_Count> m_controls{};
    std::array<TRow_Widgets, pargen::Row_Count> m_rows{};
    std::array<TCategory_Panel*, pargen::Panel_Count> m_panels{};
    const TVariant& m_variant; // the variant whose arrangement the window shows
    pargen::TParGen_Layout m_layout;
    QString m_sideNames[2];
    int m_sides = 0;
    bool m_quiet = false;           // controls are being filled: no refresh per change
    pargen::TParGen_Values m_shown; // the values as the window was shown
    QWidget* m_marked = nullptr;
    QMetaObject::Connection m_markConnection;
    QList<QAction*> m_showToggles;
    QList<QToolButton*> m_loadButtons;
    QList<QToolButton*> m_memoToggles;
};

} // namespace quillon
