#pragma once
// The options dialog: interface language, internet access and version check, grid options,
// and the pages that other subsystems add (the program's own OPC UA certificate).
#include "shell/ui/TDialog.h"

#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace quillon {

class IHttp_Get;
class TOptions_Page;

class TFSoftOptions : public TDialog {
    Q_OBJECT
public:
    static constexpr int Client_Width = 620;
    static constexpr int Client_Height = 440;
    static constexpr int Slots = 6;
    static constexpr char Builtin_Language[] = "English";
    enum : int { Txt_No_Language_Files = 3549 };

    // `changeLanguage` re-labels every window (the main window's Change_Language).
    TFSoftOptions(TProgram& program, TPlatform& platform, std::function<void()> changeLanguage,
                  QWidget* parent = nullptr);

    QTabWidget* PC_Options = nullptr;
    QWidget* TS_Language = nullptr;
    QWidget* TS_Con_Options = nullptr;
    QWidget* TS_Soft_Settings = nullptr;
    QLabel* L_Sel_Lang = nullptr;
    QLabel* I_L[Slots] = {};
    QLabel* L_L[Slots] = {};
    QLabel* L_Page_Lang = nullptr;
    QPushButton* Btn_Prev = nullptr;
    QPushButton* Btn_Next = nullptr;
    QPushButton* Btn_English = nullptr; // the built-in language, always offered
    QLabel* L_No_Lang = nullptr;        // where language files go, while there are none
    QCheckBox* CB_En_Con = nullptr;
    QCheckBox* CB_Update = nullptr;
    QPushButton* Btn_Check_Update = nullptr;
    QLabel* LL_Check_Update = nullptr;
    QCheckBox* CB_Soft_Set_Jump_Table = nullptr;
    QCheckBox* CB_DoubleClick_Auto_Size = nullptr;

    int Show_Page = 1;
    QStringList SL_Languages;
    QString Language_In_Use;
    QString Version_Service; // empty: the maker's service

    void Set_Lang() override;
    void FormShow();
    void Create_Lang_List();
    void Update_Lang_Page(int Num_Page);
    void Update_CheckBox();
    void LangClick(int slot); // 1..6
    // Asks, then switches the texts of every window to `name` at once.
    void Choose_Language(const QString& name);
    void Btn_NextClick(bool next);
    void Btn_Check_UpdateClick();
    void Btn_OKClick() override;
    // Adds `page` (the dialog takes it) as a tab after the dialog's own.
    void Add_Page(TOptions_Page* page);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Page_Count() const { return (static_cast<int>(SL_Languages.size()) + 5) / 6; }

    std::function<void()> m_changeLanguage;
    QList<TOptions_Page*> m_pages;
};

// The about box: the program's identity and a link to the maker's home page.
class TFAbout : public TDialog {
    Q_OBJECT
public:
    TFAbout(TProgram& program, TPlatform& platform, QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label12 = nullptr;
};

} // namespace quillon
