#pragma once
// The OPC UA client access editor: the servers in a list above, the read and write variables
// of the selected server in two 1024-row grids below. The grids show one server at a time and
// are stored into its lists whenever they lose the focus, another server is selected or a
// button acts on the lists.
#include "opcua/core/OPC_UA_Client_Config.h"
#include "shell/ui/TTable_Editor.h"

class QLabel;
class QSplitter;

namespace quillon {

class TFOPC_UA_Add_Server;
class TFOPC_UA_Scan_Server;

class TFOPC_UA_Client_Access : public TTable_Editor {
    Q_OBJECT
public:
    static constexpr int Client_Width = 1150;
    static constexpr int Client_Height = 660;
    enum TPage : int { Page_Read = 0, Page_Write = 1 };

    TFOPC_UA_Client_Access(TProgram& program, TPlatform& platform, QWidget* parent = nullptr);
    ~TFOPC_UA_Client_Access() override;

    TFOPC_UA_Add_Server* FOPC_UA_Add_Server = nullptr;
    TFOPC_UA_Scan_Server* FOPC_UA_Scan_Server = nullptr;
    QSplitter* Splitter = nullptr;
    QWidget* P_Server = nullptr;
    QLabel* L_Server_Title = nullptr;
    TGridView* ACG_OPC_UA_Server = nullptr;
    QPushButton* Btn_Add_Server = nullptr;
    QPushButton* Btn_Modify_Server = nullptr;
    QPushButton* Btn_Delete_Server = nullptr;
    QPushButton* Btn_Scan_Server = nullptr;
    QLabel* L_Var_Title = nullptr;
    QWidget* TS_OPC_UA_Var_Read = nullptr;
    QWidget* TS_OPC_UA_Var_Write = nullptr;
    TGridView* ACG_OPC_UA_Var_R = nullptr;
    TGridView* ACG_OPC_UA_Var_W = nullptr;
    QPushButton* Btn_AutoPosition = nullptr;

    TOPC_UA_Server_List OPC_UA_Server_List;

    void Set_Lang() override;
    bool FormShow();
    int exec() override;
    // Lets go of the records of a closed window, so that the next opening does not pay for
    // freeing tens of thousands of them.
    void Release_Records();
    void Btn_OKClick() override;

    // Index of the server of the selected server row, -1 when the row holds no server.
    int Selected_Server() const;
    void Select_Server(int index);
    void Show_OPC_UA_Server_List();
    void Show_OPC_UA_Var_List();
    // Stores both grids into the lists of the server they show.
    void Save_Variables();

    void Add_Server();
    void Modify_Server();
    void Delete_Server();
    // Browses the selected server and adds the variables ticked in the scan dialog to its read
    // and write lists (appended or in place of those there, as the user answers), as many as
    // the grids have rows for; the user is told how many did not fit.
    void Scan_Server();
    void Btn_AutoPositionClick();

    void Remember_Loaded() override;
    bool Changed() const override;

protected:
    QString Delete_Question(int row) const override;

private:
    TGrid* m_serverGrid = nullptr;
    QMetaObject::Connection m_focusWatch;
    int m_shown = -1; // server whose variables the grids show
    TOPC_UA_Server_List m_loaded;
    // The server list with the grids stored into the server they show.
    TOPC_UA_Server_List Current_List() const;
};

} // namespace quillon
