#pragma once
// The scan dialog: browses the server described by `Server` for its variables and lists them,
// each with a Read and a Write tick, so that the editor can add the ticked ones to the server's
// read and write lists. The browse runs while the window stays live: it shows how many
// variables it found so far, Cancel stops it, and OK waits for the complete list. A filter over
// display name and node identifier narrows what the list shows; select and clear act on the
// rows shown.
#include "opcua/core/OPC_UA_Client_Config.h"
#include "opcua/core/UA_Scanner.h"
#include "opcua/core/opcua_search_abi.h"
#include "shell/ui/TDialog.h"

#include <QList>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QSpinBox;
class QLineEdit;
class QTimer;

namespace quillon {

class TGrid;
class TGridView;
class Scan_Filter_Model;

class TFTrust_Server_Certificate;

class TFOPC_UA_Scan_Server : public TDialog {
    Q_OBJECT
public:
    static constexpr int Client_Width = 1035;
    static constexpr int Client_Height = 337;
    static constexpr int Min_Client_Height = 250;
    static constexpr int Scan_Delay_Ms = 100;

    TFOPC_UA_Scan_Server(TProgram& program, TPlatform& platform, QWidget* parent = nullptr);
    ~TFOPC_UA_Scan_Server() override;

    // What to browse; the editor fills it before each showing. Its texts must live until the
    // dialog closes.
    opcua_server_to_discover Server{};
    // The variables of the last scan; their texts point into the dialog's own copy of the scan
    // and stay valid until the next scan starts.
    std::vector<opcua_structure> List_Var;
    // Settings of each browse (time-out, batch sizes).
    int Timeout_Ms = 15000;
    ua::TScan_Limits Limits;
    // Asked about a server certificate that is not trusted yet.
    TFTrust_Server_Certificate* FTrust_Server_Certificate = nullptr;

    QLabel* LWaiting = nullptr;
    QLabel* L_Status = nullptr;
    QLabel* L_Max_Nodes = nullptr;
    QSpinBox* SE_Max_Nodes = nullptr;
    QLineEdit* E_Filter = nullptr;
    QCheckBox* CB_Hide_NS0 = nullptr;
    TGridView* ACG_OPC_UA_Scan_Var = nullptr;
    QPushButton* Btn_SelectAllRead = nullptr;
    QPushButton* Btn_ClearAllRead = nullptr;
    QPushButton* Btn_SelectAllWrite = nullptr;
    QPushButton* Btn_ClearAllWrite = nullptr;
    QTimer* Timer_Scan = nullptr;

    void Set_Lang() override;
    // Each showing: starts a scan when `Server` names an address, else shows the last list.
    void FormShow();
    int exec() override;
    void Timer_ScanTimer();
    void Show_Variables_List();
    void Erase_Table();
    // Ticks (or unticks) the Read or the Write cell of every row shown.
    void Btn_SelectAllReadClick(bool write, bool tick);

    // The list's grid: row i + 1 shows List_Var[i].
    TGrid& Grid() const { return *m_grid; }
    // Rows the filter lets through, and the grid row of the n-th of them (from 1).
    int Shown_Rows() const;
    int Shown_Row(int n) const;
    bool Scanning() const;
    // The error of the last scan, empty when it completed.
    const QString& Scan_Error() const { return m_error; }

    // Takes the variables of a completed scan as the list.
    void Take_Variables(std::vector<ua::TScan_Variable> variables);
    // Records of the rows ticked in the Read (or the Write) column, in list order; with
    // namespace 0 left out, none of it.
    QList<TOPC_UA_Variable> Ticked_Variables(bool write) const;

    void Btn_OKClick() override;
    void done(int result) override;

Q_SIGNALS:
    // A scan ended: complete, failed or cancelled.
    void Scan_Finished(bool ok);

private:
    void Stop_Scan();
    void Scan_Ended(bool ok);
    void Apply_Filter();
    bool Taken(int row) const;
    void Show_Status();
    void Place_Waiting_Label();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TGrid* m_grid = nullptr;
    Scan_Filter_Model* m_filter = nullptr;
    ua::TUA_Scanner* m_scanner = nullptr;
    QString m_address; // of the running scan, for the progress line
    int m_found = 0;   // variables found so far by the running scan
    QString m_error;
    // The scan the records of List_Var point into.
    std::vector<ua::TScan_Variable> m_variables;
    std::vector<std::string> m_byteStrings;
};

} // namespace quillon
