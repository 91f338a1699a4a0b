#pragma once
// The main window and the program's composition root: it creates every window once, shows
// the workflow steps of the variant as a column of buttons, keeps the open project and
// dispatches every step to its window.
#include "lang/core/Version_Check.h"
#include "shell/core/Operation.h"
#include "shell/core/Platform.h"
#include "variants/core/Variant.h"

#include <QList>
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
class QFrame;
class QTimer;

namespace quillon {

class TProgram;
class TFNew_Project;
class TFOpenConf;
class TFParGen;
class TFBoot;
class TFAbout;
class TFSoftOptions;
class TFMQTT_Set_Topic;
class TFOPC_UA_Client_Access;
class TTable_Window;

class TFQuilloneFirmWare : public QWidget {
    Q_OBJECT
public:
    static constexpr int Client_Width = 694;
    static constexpr int Step_Button_Width = 170;
    static constexpr int Step_Button_Height = 36;
    static constexpr int Step_Pitch = 44;

    // Runs the start-up: folders, settings, language, remembered project, layout, texts. The
    // steps are those of the variant the program runs for (Current_Variant).
    TFQuilloneFirmWare(TProgram& program, TPlatform& platform, QWidget* parent = nullptr);
    ~TFQuilloneFirmWare() override;

    // Components, named as in the window's design.
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* L_Begin = nullptr;
    QFrame* Shape2 = nullptr;
    QLabel* L_Name_Conf = nullptr;
    QLabel* L_Name_Conf_L2 = nullptr;
    QLabel* L_Step[8] = {};
    QPushButton* Btn_Info = nullptr;
    QPushButton* Btn_Opz = nullptr;
    QPushButton* Btn_Close = nullptr;
    QPushButton* Btn_New = nullptr;
    QPushButton* Btn_Open = nullptr;
    QPushButton* Btn_Prm_Gen = nullptr;
    QPushButton* Btn_OPC_UA_Client_Access = nullptr;
    QPushButton* Btn_MQTT_Set_Topic = nullptr;
    QPushButton* Btn_CreateBin = nullptr;
    // Every step button of the family below step 1, one per object name; those that the
    // variant has not got are hidden.
    QList<QPushButton*> Step_Buttons;
    QList<QPushButton*> Other_Variant_Buttons; // the hidden ones
    QPushButton* Step_Button(const QString& name) const;
    QFrame* Shape1 = nullptr;
    QLabel* L_Talvora = nullptr;
    QLabel* LL_Update = nullptr;
    QTimer* Timer_Update = nullptr;

    // The windows, created once with the main window.
    TFNew_Project* FNew_Project = nullptr;
    TFOpenConf* FOpenConf = nullptr;
    TFParGen* FParGen = nullptr;
    TFBoot* FBoot = nullptr;
    TFAbout* FAbout = nullptr;
    TFSoftOptions* FSoftOptions = nullptr;
    TFMQTT_Set_Topic* FMQTT_Set_Topic = nullptr;
    TFOPC_UA_Client_Access* FOPC_UA_Client_Access = nullptr;
    // The editor window of each step of the variant whose editor is a table description.
    QList<QPair<TStep_Editor, TTable_Window*>> Table_Windows;
    TTable_Window* Table_Window(TStep_Editor step) const;

    QString Version_Service; // empty: the maker's service
    void Apply_Timer_Rule();
    void Timer_UpdateTimer();
    // The end of the check that the timer started.
    void Version_Checked();

    void Set_Lang();
    void Change_Language();
    bool Save_Setting();
    void Create_New_Project();
    void Open_Project();
    void Update_Device();
    void Show_Project_Labels();
    // The window caption without the project.
    static QString Base_Title();
    const TVariant& Variant() const { return m_variant; }
    void Btn_Click(QObject* sender);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build_Layout();
    void Run_Step(const TVariant_Step& step);

    const TVariant& m_variant;
    TProgram& m_program;
    TPlatform& m_platform;
    std::unique_ptr<TOperation> m_versionCheck; // the check under way, if any
};

} // namespace quillon
