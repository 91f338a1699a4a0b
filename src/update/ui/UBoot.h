#pragma once
// The update dialog: the device address (or, in serial mode, the port), the update option
// and read-back, and the button that checks the device, writes Ethernet_Update.xml and
// runs the updater. The check and the updater run on a worker thread as one operation; the
// dialog shows what they do as it happens and Cancel, Escape or closing stops them.
#include "shell/core/Operation.h"
#include "shell/core/Start_Program.h"
#include "shell/ui/TDialog.h"
#include "update/core/Echo_Client.h"
#include "update/core/Update_Step.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace quillon {

class TIPv4_Boxes;
class TByte_Box;

class TFBoot : public TDialog {
    Q_OBJECT
public:
    static constexpr int Client_Width = 449;
    static constexpr int IP_Address_Height = 49;
    static constexpr int Serial_Height = 51;
    static constexpr int Eth_Search_Height = 184;
    static constexpr int Options_Height = 72;
    static constexpr int Update_Button_Width = 228;
    static constexpr int Byte_Box_Width = 41;
    static constexpr int Firmware_Missing_Height = 48;
    static constexpr int Progress_Height = 180;

    enum : int {
        Txt_Firmware_Missing = 3551, // %1 where the firmware file belongs
        Txt_Execute_Update = 3552,   // %1 the chosen option
        Txt_Update_Stopping = 3483,
    };

    // True while the check or the updater runs; Cancel, Escape and closing then cancel it.
    bool Running() const { return m_running; }

    TFBoot(TProgram& program, TPlatform& platform, QWidget* parent = nullptr);
    ~TFBoot() override;

    int Form_Type = 1; // 1 Ethernet, 0 serial; set before showing
    int ping_res = 0;  // result of the last echo request: 0 none, 1 answered, 2 not answered

    // Panels and components.
    QWidget* P_IP_Address = nullptr;
    QLabel* L_IP_Address = nullptr;
    TIPv4_Boxes* IP_Boxes = nullptr;
    TByte_Box* E_IP1 = nullptr;
    TByte_Box* E_IP2 = nullptr;
    TByte_Box* E_IP3 = nullptr;
    TByte_Box* E_IP4 = nullptr;
    QWidget* P_Serial = nullptr;
    QLabel* L_COM_Port = nullptr;
    QComboBox* CB_COM_Port = nullptr;
    QPushButton* Btn_COM_List = nullptr;
    QWidget* P_Eth_Search = nullptr;
    QLabel* L_List_Device = nullptr;
    QPushButton* Btn_Search = nullptr;
    QTableWidget* ACG_List_Devices = nullptr;
    QCheckBox* CB_Find_All_TLV = nullptr;
    QWidget* P_Options = nullptr;
    QLabel* L_Update_Option = nullptr;
    QComboBox* CB_Update_Options = nullptr;
    QCheckBox* CB_Update_Option_Read_Back = nullptr;
    QPushButton* Btn_Update = nullptr;
    QWidget* P_Firmware_Missing = nullptr;
    QLabel* L_Firmware_Missing = nullptr;
    // What the update is doing: the step, the updater's percentage and its log, kept after
    // the update has ended.
    QWidget* P_Progress = nullptr;
    QLabel* L_Progress = nullptr;
    QProgressBar* PB_Update = nullptr;
    QPlainTextEdit* M_Log = nullptr;

    void Set_Lang() override;
    void FormShow();
    void update_ComPort();

    // The outcome of the last press of Btn_Update.
    const TUpdate_Outcome& Last_Outcome() const { return m_outcome; }

public Q_SLOTS:
    // Starts the check and the update; it goes on after the return and ends with Update_Ended.
    void Btn_UpdateClick();
    void reject() override;

Q_SIGNALS:
    // The check and the updater have ended (also when cancelled); Last_Outcome says how.
    void Update_Ended();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString Address_Text() const;
    void Chain_Tab_Order(const QList<QWidget*>& panels);
    void Show_Outcome();
    QString Firmware_Path() const;
    bool Firmware_Present() const;
    void Set_Update_Caption();
    void Fit_Height();
    void Place_Progress();
    void Enable_Firmware_Options(bool enabled);
    void Show_Progress_Text(const QString& text);
    void Take_Output(const QByteArray& bytes);
    void Take_Line(const QString& line);
    void Set_Inputs_Enabled(bool enabled);
    void Operation_Finished();

    TUpdate_Outcome m_outcome;
    TUpdate_Request m_request;
    TStart_Monitor m_monitor;
    TUpdate_Outcome m_workerOutcome; // written by the worker, read once it has finished
    std::unique_ptr<TOperation> m_operation;
    QByteArray m_partialLine; // output after the last line break
    bool m_running = false;
    bool m_stopping = false; // cancelled: the updater ends its current operation
};

} // namespace quillon
