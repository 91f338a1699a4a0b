// The OPC UA client access editor and the server dialog, driven through their real widgets.
#include "app/UQuilloneFirmWare.h"
#include "lang/core/Text_Table.h"
#include "opcua/core/OPC_UA_Client_Config.h"
#include "opcua/ui/UOPC_UA_Add_Server.h"
#include "opcua/ui/UOPC_UA_Client_Access.h"
#include "shell/core/Program.h"
#include "shell/core/Project_Store.h"
#include "shell/ui/TGridView.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"
#include "support/Window_Fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quillon {
namespace {

using namespace opcua;
using test::Read_All;
using test::Write_All;

// One enabled read or write variable whose node id is "Line3." plus its name, in namespace 2. It
// is read every 500 ms with no change, command or timer trigger. Type and position vary per test.
TOPC_UA_Variable Var(const char* name, const char* type, const char* position) {
    TOPC_UA_Variable v;
    v.Enable = true;
    v.DispalyName = QString::fromLatin1(name);
    v.Set_NodeType(QStringLiteral("String"));
    v.Set_NodeID(QStringLiteral("Line3.") + v.DispalyName);
    v.nameSpaceIndex = 2;
    v.Set_VarType(QString::fromLatin1(type));
    v.VarArray = QStringLiteral("Variable");
    v.Start = v.Len = QStringLiteral("0");
    v.Time = QStringLiteral("500");
    v.Position = QString::fromLatin1(position);
    v.OnChange = v.OnCMD = v.OnTimer = QStringLiteral("N");
    return v;
}

// An enabled anonymous server with no security, holding the given read and write variable lists.
TOPC_UA_Server Server(const char* address, QList<TOPC_UA_Variable> read, QList<TOPC_UA_Variable> write = {}) {
    TOPC_UA_Server s;
    s.Enable = true;
    s.ServerAddress = QString::fromLatin1(address);
    s.Authorization = QStringLiteral("Anonymous");
    s.SecurityType = s.SecurityPolicy = QStringLiteral("None");
    s.Var_List_R = std::move(read);
    s.Var_List_W = std::move(write);
    return s;
}

class OPC_UA_Editor : public test::Window_Fixture<TFOPC_UA_Client_Access> {
protected:
    // Writes two servers to the project's client file before the window is built, so the window
    // loads them. plc1 has reads a (Int32, position 0) and b (Double, position 4) and write w;
    // plc2 has read c at position 20. A false result from Serialize_Config means success, as for
    // Load_Config in Saved().
    void SetUp() override {
        Open_Project();
        QByteArray bytes;
        ASSERT_FALSE(
            Serialize_Config({Server("opc.tcp://plc1:4840", {Var("a", "Int32", "0"), Var("b", "Double", "4")},
                                     {Var("w", "Int16", "0")}),
                              Server("opc.tcp://plc2:4840", {Var("c", "Boolean", "20")})},
                             bytes));
        Write_All(File(), bytes);
        w = std::make_unique<TFOPC_UA_Client_Access>(program, platform);
    }
    QString File() const { return program.Files.File_OPC_UA_Client; }
    // Grids are addressed with 1-based rows and column ids in Cell(), while model indexes are
    // 0-based. So index(2, Var_Time - 1) is the third row's Time cell.
    TGrid& Read_Grid() const { return w->Grid(TFOPC_UA_Client_Access::Page_Read); }
    TGrid& Write_Grid() const { return w->Grid(TFOPC_UA_Client_Access::Page_Write); }
    // Reads back what the window wrote to the file, failing the test if the file does not load.
    TOPC_UA_Server_List Saved() const {
        TOPC_UA_Server_List servers;
        EXPECT_FALSE(Load_Config(File(), servers));
        return servers;
    }
    int Run(const std::function<void()>& body) { return test::Run_Modal(*w, body); }
    // Server rows are 1-based here. Row 2 clicks model row 1 in column 1, the address column.
    void Click_Server_Row(int row) {
        QTest::mouseClick(
            w->ACG_OPC_UA_Server->viewport(), Qt::LeftButton, {},
            w->ACG_OPC_UA_Server->visualRect(w->ACG_OPC_UA_Server->model()->index(row - 1, 1)).center());
    }
    void Ok() { QTest::mouseClick(w->Btn_OK, Qt::LeftButton); }
    void Cancel() { QTest::mouseClick(w->Btn_Cancel, Qt::LeftButton); }
};

// The read grid shows 1025 rows though plc1 has two variables, so the rows past the data are
// empty; the first empty row already reads Y. Selecting plc2 shows c and an empty write grid. No
// message box appears on the way.
TEST_F(OPC_UA_Editor, Shows_The_Servers_And_The_Variables_Of_The_Selected_One) {
    Run([&] {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("OPC UA Client Access"));
        EXPECT_EQ(w->ACG_OPC_UA_Server->model()->rowCount(), 2);
        EXPECT_EQ(w->ACG_OPC_UA_Server->model()->index(1, 1).data().toString(),
                  QStringLiteral("opc.tcp://plc2:4840"));
        EXPECT_EQ(Read_Grid().RowCount(), 1025);
        EXPECT_EQ(Read_Grid().Data_Columns(), 15);
        EXPECT_EQ(Read_Grid().Cell(2, Var_Display_Name), QStringLiteral("b"));
        EXPECT_EQ(Read_Grid().Cell(2, Var_Node_ID), QStringLiteral("Line3.b"));
        EXPECT_EQ(Read_Grid().Cell(3, Var_Enable), QStringLiteral("Y")); // empty rows start enabled
        EXPECT_EQ(Write_Grid().Cell(1, Var_Display_Name), QStringLiteral("w"));
        EXPECT_EQ(Read_Grid().headerData(Var_Var_Array - 1, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QStringLiteral("Var/Array"));
        EXPECT_EQ(Write_Grid().headerData(Var_On_Change - 1, Qt::Horizontal, Qt::ToolTipRole).toString(),
                  T(1284));
        Click_Server_Row(2);
        EXPECT_EQ(Read_Grid().Cell(1, Var_Display_Name), QStringLiteral("c"));
        EXPECT_EQ(Write_Grid().Cell(1, Var_Display_Name), QString());
        Cancel();
    });
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
}

TEST_F(OPC_UA_Editor, Cannot_Be_Made_So_Narrow_That_Its_Buttons_Are_Cut) {
    Run([&] {
        // Asks for a 1×1 window; the window's minimum size must keep every visible button of the
        // button bar wholly inside.
        w->resize(1, 1);
        QApplication::processEvents();
        // Every button of the bar lies whole inside the window.
        for (QPushButton* b : w->P_Button->findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            const QRect inWindow(b->mapTo(w.get(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(w->rect().contains(inWindow)) << b->objectName().toStdString();
        }
        Cancel();
    });
}

TEST_F(OPC_UA_Editor, Edits_Are_Stored_With_Their_Server_When_Another_Is_Selected) {
    const int result = Run([&] {
        // Model row 2 is grid row 3, the first empty row of plc1, so these edits add a third read
        // variable.
        Read_Grid().setData(Read_Grid().index(2, Var_Display_Name - 1), QStringLiteral("new"), Qt::EditRole);
        Read_Grid().setData(Read_Grid().index(2, Var_Var_Type - 1), QStringLiteral("Float"), Qt::EditRole);
        Read_Grid().setData(Read_Grid().index(2, Var_Var_Array - 1), QStringLiteral("Variable"),
                            Qt::EditRole);
        Read_Grid().setData(Read_Grid().index(2, Var_Time - 1), QStringLiteral("100"), Qt::EditRole);
        Read_Grid().setData(Read_Grid().index(2, Var_Position - 1), QStringLiteral("12"), Qt::EditRole);
        // Switching to plc2 and back checks that the edits were stored in plc1's list rather than
        // lost or shown on plc2.
        Click_Server_Row(2);
        EXPECT_EQ(Read_Grid().Cell(1, Var_Display_Name), QStringLiteral("c"));
        Click_Server_Row(1);
        EXPECT_EQ(Read_Grid().Cell(3, Var_Display_Name), QStringLiteral("new"));
        Ok();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    const TOPC_UA_Server_List saved = Saved();
    // Only plc1 gains the variable: three reads with the edited type, while plc2 keeps its one.
    ASSERT_EQ(saved[0].Var_List_R.size(), 3);
    EXPECT_EQ(saved[0].Var_List_R[2].VarType(), QStringLiteral("Float"));
    EXPECT_EQ(saved[1].Var_List_R.size(), 1);
}

TEST_F(OPC_UA_Editor, What_The_Window_Saves_Reaches_Bank_2) {
    Run([&] {
        // Edits the first read variable's node id, then switches server so the edit is stored
        // before OK saves it.
        Read_Grid().setData(Read_Grid().index(0, Var_Node_ID - 1), QStringLiteral("Line3.Edited"),
                            Qt::EditRole);
        Click_Server_Row(2);
        Ok();
    });
    // Builds the saved project with the command-line tool in the test's home, then inspects the
    // built bank 2. This checks that the editor's file feeds the build: both servers, the edited
    // id and the untouched Line3.b must appear.
    const auto built =
        test::Run_Program(QStringLiteral("quillon-cli"), {QStringLiteral("--home"), home.path(),
                                                          QStringLiteral("build"), program.Dir_Project});
    ASSERT_EQ(built.exitCode, 0) << built.err.toStdString();
    const auto listed = test::Run_Program(QStringLiteral("quillon-cli"),
                                          {QStringLiteral("--home"), home.path(), QStringLiteral("inspect"),
                                           program.Bin_Dir() + QStringLiteral("/bank2.bin")});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_TRUE(listed.out.contains("server_number                        2")) << listed.out.constData();
    EXPECT_TRUE(listed.out.contains("\"opc.tcp://plc1:4840\""));
    EXPECT_TRUE(listed.out.contains("\"opc.tcp://plc2:4840\""));
    EXPECT_TRUE(listed.out.contains("Line3.Edited"));
    EXPECT_TRUE(listed.out.contains("Line3.b"));
    EXPECT_TRUE(listed.out.contains("server[1].num_requests               3"));
}

TEST_F(OPC_UA_Editor, A_Failing_Variable_Is_Shown_On_Its_Server_Page_And_Cell) {
    Run([&] {
        Click_Server_Row(2);
        w->PageControl()->setCurrentIndex(TFOPC_UA_Client_Access::Page_Write);
        // Position 1500 on plc2's first write variable lies past the allowed 0 to 1499. Switching
        // to plc1 before OK checks that the check still finds the error on the server that is not
        // shown.
        Write_Grid().setData(Write_Grid().index(0, Var_Display_Name - 1), QStringLiteral("x"), Qt::EditRole);
        Write_Grid().setData(Write_Grid().index(0, Var_Position - 1), QStringLiteral("1500"), Qt::EditRole);
        Click_Server_Row(1);
        Ok();
        EXPECT_EQ(messages.last(),
                  QStringLiteral("Error in Server Number 2 in Write Variable 1!! Position must be "
                                 "between 0 and 1499"));
        // After the error the window jumps to the failing place. Selected_Server is 0-based, so 1
        // is plc2; the write page, row 1 and the Position cell are current, and that cell is
        // marked with an error.
        EXPECT_EQ(w->Selected_Server(), 1);
        EXPECT_EQ(w->PageControl()->currentIndex(), int(TFOPC_UA_Client_Access::Page_Write));
        EXPECT_EQ(w->ACG_OPC_UA_Var_W->Current_Row(), 1);
        EXPECT_EQ(w->ACG_OPC_UA_Var_W->Current_Col(), int(Var_Position));
        EXPECT_TRUE(Write_Grid().Has_Cell_Error(1, Var_Position));
        // Cancel with unsaved edits asks first. The scripted Yes lets the window close.
        messages.answers = {TMsg_Answer::Yes};
        Cancel();
        EXPECT_EQ(messages.last(), T(3550)); // asked before throwing the edits away
    });
}

TEST_F(OPC_UA_Editor, Deleting_A_Server_Shows_The_Next_One_At_Once) {
    Run([&] {
        // Yes answers the three-button question about deleting the selected server, plc1.
        messages.answers = {TMsg_Answer::Yes};
        QTest::mouseClick(w->Btn_Delete_Server, Qt::LeftButton);
        EXPECT_EQ(messages.shown.back().buttons, TMsg_Buttons::YesNoCancel);
        EXPECT_EQ(w->OPC_UA_Server_List.size(), 1);
        EXPECT_EQ(Read_Grid().Cell(1, Var_Display_Name), QStringLiteral("c")); // not the deleted server's
        // A store now must not write the deleted server's rows into the remaining one.
        w->Save_Variables();
        EXPECT_EQ(w->OPC_UA_Server_List[0].Var_List_R.size(), 1);
        Ok();
    });
    const TOPC_UA_Server_List saved = Saved();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].ServerAddress, QStringLiteral("opc.tcp://plc2:4840"));
}

TEST_F(OPC_UA_Editor, Auto_Pos_Asks_And_Places_The_Selected_Servers_Variables) {
    Run([&] {
        Click_Server_Row(2);
        // No leaves the positions as they are, so c keeps 20. The second click, answered Yes,
        // recomputes them.
        messages.answers = {TMsg_Answer::No};
        QTest::mouseClick(w->Btn_AutoPosition, Qt::LeftButton);
        EXPECT_EQ(messages.last(), T(1294));
        EXPECT_EQ(Read_Grid().Cell(1, Var_Position), QStringLiteral("20"));
        messages.answers = {TMsg_Answer::Yes};
        QTest::mouseClick(w->Btn_AutoPosition, Qt::LeftButton);
        EXPECT_EQ(Read_Grid().Cell(1, Var_Position), QStringLiteral("12")); // after 4 (Double) + 8
        messages.answers = {TMsg_Answer::Yes};
        Cancel();
    });
}

TEST_F(OPC_UA_Editor, Copy_And_Paste_Keep_To_Their_Page_And_Scan_Needs_A_Server) {
    Run([&] {
        // Copies read row 1, then pastes on the write page. The paste is refused with a message,
        // as a copied row only goes back to its own page.
        w->ACG_OPC_UA_Var_R->Set_Current(1, 1);
        QTest::mouseClick(w->Btn_CopyRow, Qt::LeftButton);
        w->PageControl()->setCurrentIndex(TFOPC_UA_Client_Access::Page_Write);
        w->ACG_OPC_UA_Var_W->Set_Current(2, 1);
        QTest::mouseClick(w->Btn_PasteRow, Qt::LeftButton);
        EXPECT_EQ(messages.last(), T(1102));
        w->PageControl()->setCurrentIndex(TFOPC_UA_Client_Access::Page_Read);
        w->ACG_OPC_UA_Var_R->Set_Current(1, 1);
        // Insert adds an empty, enabled row at the current row 1 and pushes a down to row 2.
        QTest::mouseClick(w->Btn_InsRow, Qt::LeftButton);
        EXPECT_EQ(Read_Grid().Cell(1, Var_Enable), QStringLiteral("Y"));
        EXPECT_EQ(Read_Grid().Cell(2, Var_Display_Name), QStringLiteral("a"));
        messages.answers = {TMsg_Answer::Yes};
        Cancel();
    });
    // No server: the list shows one empty row and Scan says what is missing.
    Write_All(File(), "<OPC_UA_Client><OPC_UA_Server_List/></OPC_UA_Client>");
    Run([&] {
        EXPECT_EQ(w->ACG_OPC_UA_Server->model()->rowCount(), 1);
        QTest::mouseClick(w->Btn_Scan_Server, Qt::LeftButton);
        EXPECT_EQ(messages.last(), T(1290));
        Cancel();
    });
}

TEST_F(OPC_UA_Editor, Servers_Are_Added_And_Modified_In_Their_Dialog) {
    Run([&] {
        TFOPC_UA_Add_Server* d = w->FOPC_UA_Add_Server;
        // Queued before the click, this runs inside the modal loop of the dialog the click opens.
        // The click then returns only after this lambda presses OK.
        QTimer::singleShot(0, d, [&] {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Add OPC UA Server"));
            EXPECT_TRUE(d->CB_OPC_UA_Server_Enable->isChecked());
            // An address of only spaces counts as empty and is refused with a message; the dialog
            // stays open for the next attempt.
            QTest::keyClicks(d->E_Server_Add, QStringLiteral("   "));
            QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
            EXPECT_EQ(messages.last(), T(1428));
            d->E_Server_Add->setText(QStringLiteral("opc.tcp://plc3:4840"));
            // Authorization index 1 is stored as "Username and Password", as the check after the
            // dialog shows.
            d->CB_Auth->setCurrentIndex(1);
            d->E_User->setText(QStringLiteral("operator"));
            d->E_Pass->setText(QStringLiteral("secret"));
            QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
        });
        QTest::mouseClick(w->Btn_Add_Server, Qt::LeftButton);
        ASSERT_EQ(w->OPC_UA_Server_List.size(), 3);
        EXPECT_EQ(w->OPC_UA_Server_List[2].Authorization, QStringLiteral("Username and Password"));

        // Select_Server is 0-based here, so 2 is the server just added, plc3.
        w->Select_Server(2);
        QTimer::singleShot(0, d, [&] {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Modify OPC UA Server"));
            EXPECT_EQ(d->E_User->text(), QStringLiteral("operator"));
            // Security type 1 enables the policy box, and policy index 3 is stored as "Basic 256
            // SHA 256".
            d->CB_Auth->setCurrentIndex(0); // the user name and password stay stored
            d->CB_Sec_Type->setCurrentIndex(1);
            EXPECT_TRUE(d->CB_Sec_Policy->isEnabled());
            d->CB_Sec_Policy->setCurrentIndex(3);
            QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
        });
        QTest::mouseClick(w->Btn_Modify_Server, Qt::LeftButton);
        // Switching to Anonymous changes only the authorization; the user name from before is kept
        // in the list.
        EXPECT_EQ(w->OPC_UA_Server_List[2].Authorization, QStringLiteral("Anonymous"));
        EXPECT_EQ(w->OPC_UA_Server_List[2].UserName, QStringLiteral("operator"));
        EXPECT_EQ(w->OPC_UA_Server_List[2].SecurityPolicy, QStringLiteral("Basic 256 SHA 256"));
        Ok();
    });
    EXPECT_EQ(Saved().size(), 3);
}

// One row of the layout table: authorization index, the expected dialog height, and whether the
// user and password fields or the certificate and key fields are shown.
struct Layout_Case {
    int auth;
    int clientHeight;
    bool user, certificate;
};

class Server_Dialog_Layout : public ::testing::TestWithParam<Layout_Case> {};

TEST_P(Server_Dialog_Layout, Rows_And_Height_Follow_The_Authorization) {
    QTemporaryDir home;
    TProgram program;
    program.Set_Program_Folder(home.path());
    test::Scripted_Platform scripted;
    TPlatform& platform = scripted.platform;
    // A dialog of its own, outside the fixture's window, with a program in a temporary folder.
    TFOPC_UA_Add_Server d(program, platform);
    d.show();
    d.CB_Auth->setCurrentIndex(GetParam().auth);
    EXPECT_EQ(d.height(), GetParam().clientHeight);
    EXPECT_EQ(d.E_User->isVisible(), GetParam().user);
    EXPECT_EQ(d.E_Pass->isVisible(), GetParam().user);
    EXPECT_EQ(d.RE_Certificate->isVisible(), GetParam().certificate);
    EXPECT_EQ(d.RE_Priv_Key->isVisible(), GetParam().certificate);
    // The last row, the mnemonic, ends 40 + 15 above the dialog's bottom, counted below the title
    // bar. So the dialog's height follows the rows shown.
    EXPECT_EQ(d.E_Mnemonic->geometry().bottom() + 1 + TDialog::Title_Height + 1,
              GetParam().clientHeight - 40 - 15);
    // Security type None keeps the policy at None and disabled.
    d.CB_Sec_Type->setCurrentIndex(2);
    d.CB_Sec_Policy->setCurrentIndex(4);
    d.CB_Sec_Type->setCurrentIndex(0);
    EXPECT_EQ(d.CB_Sec_Policy->currentIndex(), 0);
    EXPECT_FALSE(d.CB_Sec_Policy->isEnabled());
}

// Every case shares 40 + 21 + 15; only the middle term grows with the rows shown, 232 for none,
// 296 with user and password, 432 with certificate and key.
INSTANTIATE_TEST_SUITE_P(Authorizations, Server_Dialog_Layout,
                         ::testing::Values(Layout_Case{0, 40 + 232 + 21 + 15, false, false},
                                           Layout_Case{1, 40 + 296 + 21 + 15, true, false},
                                           Layout_Case{2, 40 + 432 + 21 + 15, false, true}));

TEST_F(OPC_UA_Editor, The_Password_Is_Masked_And_Certificates_Load_From_Files) {
    TFOPC_UA_Add_Server d(program, platform);
    d.show();
    d.CB_Auth->setCurrentIndex(2);
    EXPECT_EQ(d.E_Pass->echoMode(), QLineEdit::Password);
    auto* show = d.E_Pass->findChild<QAction*>(QStringLiteral("E_Pass_Show"));
    ASSERT_NE(show, nullptr);
    show->trigger();
    EXPECT_EQ(d.E_Pass->echoMode(), QLineEdit::Normal);
    const QString pem = home.filePath(QStringLiteral("client.pem"));
    Write_All(pem, "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n");
    // Choose_File replaces the file dialog, so the test picks the file with no window to answer.
    d.Choose_File = [&] { return pem; };
    EXPECT_TRUE(d.Btn_Load_Certificate->isVisible());
    QTest::mouseClick(d.Btn_Load_Certificate, Qt::LeftButton);
    EXPECT_EQ(d.RE_Certificate->toPlainText(),
              QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n"));
    // A file that does not exist leaves the key text empty and shows a message naming the file.
    d.Choose_File = [&] { return home.filePath(QStringLiteral("missing.pem")); };
    QTest::mouseClick(d.Btn_Load_Priv_Key, Qt::LeftButton);
    EXPECT_TRUE(d.RE_Priv_Key->toPlainText().isEmpty());
    EXPECT_TRUE(messages.last().contains(QStringLiteral("missing.pem"))) << messages.last().toStdString();
    // Back to Anonymous hides the load buttons with the certificate rows.
    d.CB_Auth->setCurrentIndex(0);
    EXPECT_FALSE(d.Btn_Load_Certificate->isVisible());
}

TEST_F(OPC_UA_Editor, Step_3_Of_The_Main_Window_Opens_It) {
    TFQuilloneFirmWare main(program, platform);
    // With a project set, the button opens the client access window on that project's file, which
    // SetUp filled with two servers.
    program.Set_Project(QStringLiteral("P"));
    bool seen = false;
    // Runs inside the window's modal loop. It records whether the window is shown with both
    // servers and then closes it, so the click returns. If the window never opens, seen stays
    // false.
    QTimer::singleShot(0, &main, [&] {
        seen = main.FOPC_UA_Client_Access->isVisible() &&
               main.FOPC_UA_Client_Access->OPC_UA_Server_List.size() == 2;
        main.FOPC_UA_Client_Access->reject();
    });
    QTest::mouseClick(main.Btn_OPC_UA_Client_Access, Qt::LeftButton);
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

TEST_F(OPC_UA_Editor, A_Click_On_A_Variable_Row_Number_Is_The_Row_Delete_Asks_About) {
    Run([&] {
        TGridView& view = *w->ACG_OPC_UA_Var_R;
        // The last cell clicked is in row 1; then the number of row 2 is clicked.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.visualRect(view.model()->index(0, Var_Display_Name - 1)).center());
        QHeaderView* numbers = view.verticalHeader();
        const int y = numbers->sectionViewportPosition(1) + numbers->sectionSize(1) / 2;
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, QPoint(numbers->width() / 2, y));
        messages.answers = {TMsg_Answer::Yes};
        QTest::mouseClick(w->Btn_DelRow, Qt::LeftButton);
        // The question names row 2. After Yes, b is gone, a stays in row 1, and row 2 is empty.
        EXPECT_EQ(messages.last(), T(1293) + QStringLiteral("2"));
        EXPECT_EQ(Read_Grid().Cell(1, Var_Display_Name), QStringLiteral("a"));
        EXPECT_EQ(Read_Grid().Cell(2, Var_Display_Name), QString());
        messages.answers = {TMsg_Answer::Yes};
        Cancel();
    });
}

} // namespace
} // namespace quillon
