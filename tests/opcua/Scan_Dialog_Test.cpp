// The scan dialog and the editor's Scan button, driven through their real widgets against the
// test server: what the list shows, ticks, filter, select and clear, what OK adds to the
// editor's lists, what does not fit, Cancel during the browse, and servers that fail.
#include "Server_Content.h"
#include "Shared_Server.h"
#include "lang/core/Text_Table.h"
#include "opcua/core/OPC_UA_Client_Config.h"
#include "opcua/core/OPC_UA_Scan.h"
#include "opcua/core/OPC_UA_Search.h"
#include "opcua/core/UA_Texts.h"
#include "opcua/ui/UOPC_UA_Client_Access.h"
#include "opcua/ui/UOPC_UA_Scan_Server.h"
#include "opcua/ui/UTrust_Server_Certificate.h"
#include "shell/core/Program.h"
#include "shell/core/Project_Store.h"
#include "shell/ui/TGridView.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"
#include "support/Window_Fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace quillon {
namespace {

using namespace opcua;
using test::Expected;
using test::Shared_Server;

constexpr int Bench_Variables = test::Shared_Server_Bench_Variables;

// Builds a read/write record with every field set to a non-empty value, so a whole-record
// comparison against a fresh `Var()` catches any field the editor alters. Its namespace index is 2
// and its identifier has the "Old." prefix, while the scanned records checked below are in
// namespace 1.
TOPC_UA_Variable Var(const QString& name) {
    TOPC_UA_Variable v;
    v.Enable = true;
    v.DispalyName = name;
    v.Set_NodeType(QStringLiteral("String"));
    v.Set_NodeID(QStringLiteral("Old.") + name);
    v.nameSpaceIndex = 2;
    v.Set_VarType(QStringLiteral("Int16"));
    v.VarArray = QStringLiteral("Variable");
    v.Start = v.Len = QStringLiteral("0");
    v.Time = QStringLiteral("500");
    v.Position = QStringLiteral("0");
    v.OnChange = v.OnCMD = v.OnTimer = QStringLiteral("N");
    return v;
}

// Makes `count` records named prefix plus index; for example, `Vars(2, "r")` gives r0 and r1, and
// a count of 0 gives an empty list. Two equal calls give equal lists, which the tests use as the
// expected kept contents.
QList<TOPC_UA_Variable> Vars(int count, const char* prefix) {
    QList<TOPC_UA_Variable> list;
    for (int i = 0; i < count; ++i) list.append(Var(QString::fromLatin1(prefix) + QString::number(i)));
    return list;
}

// An enabled server record with anonymous login and no security. The read and write lists are
// moved in, so callers can pass `Vars()` results directly.
TOPC_UA_Server Server(const QString& address, QList<TOPC_UA_Variable> read = {},
                      QList<TOPC_UA_Variable> write = {}) {
    TOPC_UA_Server s;
    s.Enable = true;
    s.ServerAddress = address;
    s.Authorization = QStringLiteral("Anonymous");
    s.SecurityType = s.SecurityPolicy = QStringLiteral("None");
    s.Var_List_R = std::move(read);
    s.Var_List_W = std::move(write);
    return s;
}

// An address on which nothing listens: a port that was free a moment ago.
QString Address_Of_Nobody() {
    // Port 0 lets the system choose a free port. Closing the probe leaves that port unbound, so a
    // connection to the returned URL finds no listener.
    QTcpServer probe;
    probe.listen(QHostAddress(test::Random_Loopback()), 0);
    const QString url =
        QStringLiteral("opc.tcp://%1:%2").arg(probe.serverAddress().toString()).arg(probe.serverPort());
    probe.close();
    return url;
}

// Waits for the dialog's scan to end; a scan that never ends fails the test instead of hanging it.
bool Wait_For_Scan(TFOPC_UA_Scan_Server& d) {
    // No scan is running, for example for a server without an address, so there is no
    // Scan_Finished to wait for.
    if (!d.Scanning()) return true;
    QEventLoop loop;
    QObject::connect(&d, &TFOPC_UA_Scan_Server::Scan_Finished, &loop, &QEventLoop::quit);
    // The two-minute timer also quits the loop. The result comes from `Scanning()`, so a timeout
    // returns false rather than blocking the test.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    return !d.Scanning();
}

// What the scanner itself reports for the test server.
std::vector<ua::TScan_Variable> Scan_Directly() {
    // Runs the scanner with only the URL set and blocks in a local loop until Finished. The result
    // is what the dialog's list is compared against.
    ua::TUA_Scanner scanner;
    QEventLoop loop;
    QObject::connect(&scanner, &ua::TUA_Scanner::Finished, &loop, &QEventLoop::quit);
    ua::TConnect_Settings settings;
    settings.url = Shared_Server().url();
    scanner.Start(settings);
    // If Start leaves the scanner not running, no Finished signal can quit the loop, so waiting is
    // skipped.
    if (scanner.Running()) loop.exec();
    return scanner.Variables();
}

// Display names in list order, for comparisons where whole records are not wanted.
QStringList Names(const QList<TOPC_UA_Variable>& list) {
    QStringList names;
    for (const TOPC_UA_Variable& v : list) names.append(v.DispalyName);
    return names;
}

// Each test builds the editor `w` through `Open` and talks to the shared test server. `messages`
// records and answers the message boxes the editor shows.
class Scan_Dialog : public test::Window_Fixture<TFOPC_UA_Client_Access> {
protected:
    void SetUp() override {
        // Stops the test with the shared server's error text when it has no URL. GTEST_FAIL
        // returns from SetUp, so no project is opened.
        if (Shared_Server().url().isEmpty()) GTEST_FAIL() << Shared_Server().error().toStdString();
        Open_Project();
    }
    static QString Url() { return Shared_Server().url(); }

    // The editor over a project file holding `servers`.
    void Open(const TOPC_UA_Server_List& servers) {
        QByteArray bytes;
        // `Serialize_Config` is asserted to return false, so a true result here counts as a
        // failure.
        ASSERT_FALSE(Serialize_Config(servers, bytes));
        test::Write_All(program.Files.File_OPC_UA_Client, bytes);
        // The editor is built only after the file is written, so it opens over these servers. Each
        // call replaces the previous editor and with it its scan dialog.
        w = std::make_unique<TFOPC_UA_Client_Access>(program, platform);
    }
    // The scan dialog belongs to the editor, so it lives across several scans of the same editor
    // and can still be inspected after `Scan` returns.
    TFOPC_UA_Scan_Server& Dialog() const { return *w->FOPC_UA_Scan_Server; }

    // Opens the editor, selects server `index`, presses Scan and runs `inDialog` inside the scan
    // dialog once it shows (a dialog left open is cancelled); then `after` inside the editor.
    // Returns the dialog's result.
    int Scan(int index, const std::function<void(TFOPC_UA_Scan_Server&)>& inDialog,
             const std::function<void()>& after = {}) {
        // Stays -1 if `Run_Modal` never runs the body.
        int result = -1;
        test::Run_Modal(*w, [&] {
            w->Select_Server(index);
            TFOPC_UA_Scan_Server& d = Dialog();
            // Queued with delay 0 on the dialog, this runs only once the click below has shown the
            // dialog and is spinning its event loop. Rejecting a dialog still left open lets the
            // click return even when `inDialog` did not close it.
            QTimer::singleShot(0, &d, [&] {
                inDialog(d);
                if (d.isVisible()) d.done(QDialog::Rejected);
            });
            // Returns only after the dialog closes, because the queued call above always ends with
            // it closed.
            w->Btn_Scan_Server->click();
            // Read after the click, so it is the result the dialog closed with.
            result = d.result();
            if (after) after();
            // Closing the editor lets `Run_Modal` return.
            w->done(QDialog::Rejected);
        });
        return result;
    }

    // The grid row (from 1) showing the variable with this display name and identifier; 0 if none.
    static int Row_Of(const TGrid& grid, const QString& displayName, const QString& identifier) {
        // Grid row 0 is the header, so rows start at 1. Both name and identifier must match,
        // because one display name can appear under several identifiers.
        for (int row = 1; row < grid.RowCount(); ++row)
            if (grid.Cell(row, Scan_Display_Name) == displayName &&
                grid.Cell(row, Scan_Node_ID) == identifier)
                return row;
        return 0;
    }
    // Counts the rows whose cell in `column` reads "Y"; rows with any other text count as
    // unticked.
    static int Ticked(const TGrid& grid, int column) {
        int n = 0;
        for (int row = 1; row < grid.RowCount(); ++row) n += grid.Cell(row, column) == QLatin1String("Y");
        return n;
    }
    static void Filter(TFOPC_UA_Scan_Server& d, const char* text) {
        // Setting the text is enough: the tests read `Shown_Rows()` right after without waiting
        // for any event.
        d.E_Filter->setText(QString::fromUtf8(text));
    }
};

TEST_F(Scan_Dialog, Lists_The_Variables_Of_The_Server_With_Ids_Types_Access_And_Ticks) {
    Open({Server(Url())});
    Scan(0, [&](TFOPC_UA_Scan_Server& d) {
        EXPECT_EQ(d.windowTitle(), T(1500));
        EXPECT_EQ(d.L_SW_Desc->text(), T(1501));
        EXPECT_EQ(d.Btn_SelectAllWrite->text(), T(1526));
        EXPECT_EQ(d.Btn_ClearAllWrite->toolTip(), T(1529));
        // Everything below needs the finished list, so a scan that never ends aborts the test
        // here.
        ASSERT_TRUE(Wait_For_Scan(d));
        EXPECT_TRUE(d.Scan_Error().isEmpty()) << d.Scan_Error().toStdString();
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
        EXPECT_TRUE(d.Btn_OK->isEnabled());
        const TGrid& grid = d.Grid();
        // One header row plus one row per scanned variable.
        ASSERT_EQ(grid.RowCount() - 1, int(d.List_Var.size()));
        EXPECT_EQ(d.Shown_Rows(), int(d.List_Var.size()));
        QAbstractItemModel* view = d.ACG_OPC_UA_Scan_Var->model();
        // View columns are one less than the grid's column numbers. The Access header is a fixed
        // text, not one from `T`.
        EXPECT_EQ(view->headerData(Scan_Access - 1, Qt::Horizontal).toString(), QStringLiteral("Read/Write"));
        EXPECT_EQ(view->headerData(Scan_Node_ID - 1, Qt::Horizontal).toString(), T(1514));
        EXPECT_EQ(view->headerData(Scan_Write - 1, Qt::Horizontal).toString(), T(1524));

        // Our own subtree: every variable once, nothing else of namespace 1 but the bench's.
        struct Ticks {
            int access;
            const char* read;
            const char* write;
        };
        // The expected default ticks by access level: 0 ticks both, 1 only Read, 2 only Write, 3
        // both. Each expected variable looks up the entry for its own level.
        const Ticks ticks[] = {{0, "Y", "Y"}, {1, "Y", "N"}, {2, "N", "Y"}, {3, "Y", "Y"}};
        for (const test::Expected_Variable& e : Expected) {
            // Cut to 60 characters to keep failure traces short.
            SCOPED_TRACE(std::string(e.nodeId).substr(0, 60));
            const int row = Row_Of(grid, QString::fromUtf8(e.displayName), QString::fromUtf8(e.identifier));
            ASSERT_GT(row, 0);
            EXPECT_EQ(grid.Cell(row, Scan_Node_Type), Node_Type_To_Str(e.identifierType));
            EXPECT_EQ(grid.Cell(row, Scan_Data_Type), Var_Type_To_Str(e.dataType));
            // Every variable of the test subtree is expected in namespace 1.
            EXPECT_EQ(grid.Cell(row, Scan_Name_Space_Index), QStringLiteral("1"));
            EXPECT_EQ(grid.Cell(row, Scan_Access), Access_To_Str(e.accessLevel));
            for (const Ticks& t : ticks)
                if (t.access == e.accessLevel) {
                    EXPECT_EQ(grid.Cell(row, Scan_Read), QLatin1String(t.read));
                    EXPECT_EQ(grid.Cell(row, Scan_Write), QLatin1String(t.write));
                }
            // The row number is the row's place in the list.
            EXPECT_EQ(view->headerData(row - 1, Qt::Vertical).toInt(), row);
        }
        // Every variable the scanner itself reports, once, with the same texts. The server's
        // session diagnostics differ between two sessions: they count, not compare.
        const std::vector<ua::TScan_Variable> reported = Scan_Directly();
        // A multiset, because grid rows can share the same five texts. Each reported variable
        // removes exactly one match, so duplicates must pair up one for one.
        std::multiset<QString> shown;
        auto key = [](const QString& name, const QString& ns, const QString& id, const QString& type,
                      const QString& access) {
            // The NUL separator keeps fields from running together; for example, "ab"+"c" and
            // "a"+"bc" give different keys.
            return QStringList{name, ns, id, type, access}.join(QChar(0));
        };
        for (int row = 1; row < grid.RowCount(); ++row)
            shown.insert(key(grid.Cell(row, Scan_Display_Name), grid.Cell(row, Scan_Name_Space_Index),
                             grid.Cell(row, Scan_Node_ID), grid.Cell(row, Scan_Data_Type),
                             grid.Cell(row, Scan_Access)));
        // `bench` counts reported variables under Objects/Bench/, and `sessions` counts reported
        // session diagnostics that found no matching row.
        int bench = 0, sessions = 0;
        for (const ua::TScan_Variable& v : reported) {
            bench += v.path.rfind("Objects/Bench/", 0) == 0;
            const auto it = shown.find(key(QString::fromStdString(v.displayName), QString::number(v.node.ns),
                                           Scan_Identifier_Text(v.node), Var_Type_To_Str(v.dataType),
                                           Access_To_Str(v.accessLevel)));
            // Erasing by iterator removes one copy; erasing by key would remove every row with
            // that key.
            if (it != shown.end())
                shown.erase(it);
            else if (v.path.rfind("Objects/Server/ServerDiagnostics/SessionsDiagnosticsSummary/", 0) == 0)
                ++sessions;
            else
                ADD_FAILURE() << "not listed: " << v.path;
        }
        // Each session diagnostic that differed between the two sessions leaves one row of the
        // dialog's own scan unmatched. So leftover rows must equal the unmatched reported ones.
        EXPECT_EQ(int(shown.size()), sessions);
        EXPECT_EQ(bench, Bench_Variables);
        EXPECT_FALSE(d.LWaiting->isVisible());
        // The four arguments are total rows, shown rows, ticked Read cells and ticked Write cells.
        // Here nothing is filtered, so the first two are equal.
        EXPECT_EQ(d.L_Status->text(), T(3581)
                                          .arg(d.List_Var.size())
                                          .arg(d.List_Var.size())
                                          .arg(Ticked(grid, Scan_Read))
                                          .arg(Ticked(grid, Scan_Write)));
    });
}

// While the browse runs the window says so and how far it got, and OK does not take the list.
TEST_F(Scan_Dialog, Shows_Progress_While_The_Browse_Runs_And_Refuses_OK_Until_The_List_Is_Complete) {
    Open({Server(Url())});
    QStringList progressLines;
    // ANDed with every reading, so it ends false if OK was disabled at any progress step.
    bool okWhileScanning = true;
    const int result = Scan(0, [&](TFOPC_UA_Scan_Server& d) {
        EXPECT_TRUE(d.Scanning());
        EXPECT_TRUE(d.LWaiting->isVisible());
        EXPECT_EQ(d.LWaiting->text(), T(1523));
        // Before any result arrives, the grid has the header and a single empty row.
        EXPECT_EQ(d.Grid().RowCount(), 2); // one empty row
        // Calling the timer slot starts the scan at once. Only then does the scanner exist as a
        // child to connect to.
        d.Timer_ScanTimer();               // no need to wait for the timer
        auto* scanner = d.findChild<ua::TUA_Scanner*>();
        ASSERT_NE(scanner, nullptr);
        // The connection uses the dialog as context, so it is dropped along with the dialog.
        QObject::connect(scanner, &ua::TUA_Scanner::Progress, &d, [&](int) {
            progressLines.append(d.L_Status->text());
            okWhileScanning = okWhileScanning && d.Btn_OK->isEnabled();
            d.Btn_OKClick(); // refused: the dialog stays open
        });
        ASSERT_TRUE(Wait_For_Scan(d));
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.Btn_OK->isEnabled());
        // Once the scan has ended, OK is enabled and accepts, which gives the Accepted result
        // checked below.
        d.Btn_OK->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_FALSE(progressLines.isEmpty());
    EXPECT_FALSE(okWhileScanning);
    // After the URL fills the first placeholder, the text is compared only up to the next '%'. For
    // a text of the form "A %1 B %2", the prefix is "A <url> B ", so changing counts do not
    // matter.
    EXPECT_TRUE(progressLines.last().startsWith(T(3580).arg(Url()).section(QLatin1Char('%'), 0, 0)))
        << progressLines.last().toStdString();
    // The first and last status lines differ because the reported count grows as the browse
    // proceeds.
    EXPECT_NE(progressLines.first(), progressLines.last()); // the count goes up
}

TEST_F(Scan_Dialog, Filter_Narrows_The_List_And_Select_And_Clear_Act_On_The_Rows_Shown) {
    Open({Server(Url())});
    Scan(0, [&](TFOPC_UA_Scan_Server& d) {
        ASSERT_TRUE(Wait_For_Scan(d));
        const TGrid& grid = d.Grid();
        // Header excluded.
        const int all = grid.RowCount() - 1;
        struct Case {
            const char* filter;
            int rows; // -1: every row
        };
        // The counts follow the test server's content: 15 identifiers contain "Types." and 5
        // contain "Access.".
        const Case cases[] = {
            {"", -1},
            {"types.", 15},      // node identifiers, any letter case
            {"  Access.  ", 5},  // blanks around do not count
            {"LINE 1 SPEED", 1}, // a display name
            {"AQID/w==", 1},     // a byte-string identifier as shown
            {"00112233-4455", 1},
            {"no such variable", 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.filter);
            Filter(d, c.filter);
            // A count of -1 stands for every row.
            EXPECT_EQ(d.Shown_Rows(), c.rows < 0 ? all : c.rows);
            // Trimmed like the dialog's filter, so the surrounding blanks of the Access case do
            // not stop matches.
            const QString needle = QString::fromUtf8(c.filter).trimmed();
            for (int n = 1; n <= d.Shown_Rows(); ++n) {
                const int row = d.Shown_Row(n);
                // Every shown row must contain the needle in its name or its identifier, ignoring
                // letter case.
                EXPECT_TRUE(grid.Cell(row, Scan_Display_Name).contains(needle, Qt::CaseInsensitive) ||
                            grid.Cell(row, Scan_Node_ID).contains(needle, Qt::CaseInsensitive));
                // In the filtered view, the vertical header shows the grid row number, not the
                // position among shown rows.
                EXPECT_EQ(d.ACG_OPC_UA_Scan_Var->model()->headerData(n - 1, Qt::Vertical).toInt(), row);
            }
        }

        // Enter in the filter box does not take the list.
        d.E_Filter->setFocus();
        // Return in the filter box must not act as the default OK button. The result stays 0, not
        // Accepted.
        QTest::keyClick(d.E_Filter, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.result(), 0);

        // The whole list: select and clear every Read, then every Write cell.
        Filter(d, "");
        struct Button_Case {
            QPushButton* button;
            int column;
            const char* value;
        };
        // The order leaves every Read cell ticked and every Write cell clear, which is the state
        // the status line at 342 expects.
        const Button_Case buttons[] = {
            {d.Btn_ClearAllRead, Scan_Read, "N"},
            {d.Btn_SelectAllWrite, Scan_Write, "Y"},
            {d.Btn_SelectAllRead, Scan_Read, "Y"},
            {d.Btn_ClearAllWrite, Scan_Write, "N"},
        };
        for (const Button_Case& b : buttons) {
            SCOPED_TRACE(b.button->objectName().toStdString());
            b.button->click();
            EXPECT_EQ(Ticked(grid, b.column), b.value[0] == 'Y' ? all : 0);
        }
        EXPECT_EQ(d.L_Status->text(), T(3581).arg(all).arg(all).arg(all).arg(0));

        // Filtered: only the rows shown change.
        Filter(d, "Access.");
        d.Btn_ClearAllRead->click();
        d.Btn_SelectAllWrite->click();
        EXPECT_EQ(Ticked(grid, Scan_Read), all - 5);
        EXPECT_EQ(Ticked(grid, Scan_Write), 5);
        for (int n = 1; n <= d.Shown_Rows(); ++n) {
            EXPECT_EQ(grid.Cell(d.Shown_Row(n), Scan_Read), QStringLiteral("N"));
            EXPECT_EQ(grid.Cell(d.Shown_Row(n), Scan_Write), QStringLiteral("Y"));
        }
        // The second argument is now the 5 shown rows, not the total.
        EXPECT_EQ(d.L_Status->text(), T(3581).arg(all).arg(5).arg(all - 5).arg(5));
        // A tick by hand in the filtered view lands on its own row.
        QAbstractItemModel* view = d.ACG_OPC_UA_Scan_Var->model();
        // View row 1 is the second shown row; `Shown_Row(2)` maps it to its grid row. The check
        // state set there must land on that row, not on grid row 2, which raises the Read count
        // from all-5 to all-4.
        const int row = d.Shown_Row(2);
        EXPECT_TRUE(view->setData(view->index(1, Scan_Read - 1), Qt::Checked, Qt::CheckStateRole));
        EXPECT_EQ(grid.Cell(row, Scan_Read), QStringLiteral("Y"));
        EXPECT_EQ(Ticked(grid, Scan_Read), all - 4);
    });
}

// OK adds the ticked rows: appended or in place of what the server has, as the user answers,
// each list on its own; Cancel in the dialog adds nothing.
TEST_F(Scan_Dialog, Leaving_Out_Namespace_0_Hides_The_Servers_Own_Variables_And_Takes_None_Of_Them) {
    Open({Server(Url())});
    Scan(0, [&](TFOPC_UA_Scan_Server& d) {
        ASSERT_TRUE(Wait_For_Scan(d));
        const TGrid& grid = d.Grid();
        const int all = int(d.List_Var.size());
        // `own` counts namespace 0 rows, and `ownTicked` counts those of them whose Read cell is
        // ticked by default.
        int ownTicked = 0, own = 0;
        // `row <= all` covers the same rows as `row < RowCount()`, because the grid has one row
        // per variable after the header.
        for (int row = 1; row <= all; ++row) {
            if (grid.Cell(row, Scan_Name_Space_Index) != QLatin1String("0")) continue;
            ++own;
            ownTicked += grid.Cell(row, Scan_Read) == QLatin1String("Y");
        }
        ASSERT_GT(own, 0); // the server's diagnostics
        // By default they are shown and ticked like the others.
        EXPECT_FALSE(d.CB_Hide_NS0->isChecked());
        EXPECT_EQ(d.Shown_Rows(), all);
        EXPECT_GT(ownTicked, 0);
        EXPECT_EQ(d.CB_Hide_NS0->text(), T(3484));
        // One click leaves them out.
        QTest::mouseClick(d.CB_Hide_NS0, Qt::LeftButton, {}, QPoint(6, d.CB_Hide_NS0->height() / 2));
        ASSERT_TRUE(d.CB_Hide_NS0->isChecked());
        EXPECT_EQ(d.Shown_Rows(), all - own);
        for (int n = 1; n <= d.Shown_Rows(); ++n)
            EXPECT_NE(grid.Cell(d.Shown_Row(n), Scan_Name_Space_Index), QStringLiteral("0"));
        // Ticked or not, none of them is taken; the text filter works on what is left.
        for (const TOPC_UA_Variable& v : d.Ticked_Variables(false)) EXPECT_NE(v.nameSpaceIndex, 0);
        for (const TOPC_UA_Variable& v : d.Ticked_Variables(true)) EXPECT_NE(v.nameSpaceIndex, 0);
        // Ticks in the other namespaces are still taken.
        EXPECT_FALSE(d.Ticked_Variables(false).isEmpty());
        // The text filter applies on top of the hidden namespace: rows that match "Server" but sit
        // in namespace 0 stay hidden.
        Filter(d, "Server");
        for (int n = 1; n <= d.Shown_Rows(); ++n)
            EXPECT_NE(grid.Cell(d.Shown_Row(n), Scan_Name_Space_Index), QStringLiteral("0"));
        // And back.
        Filter(d, "");
        d.CB_Hide_NS0->click();
        EXPECT_EQ(d.Shown_Rows(), all);
        int taken0 = 0;
        for (const TOPC_UA_Variable& v : d.Ticked_Variables(false)) taken0 += v.nameSpaceIndex == 0;
        EXPECT_EQ(taken0, ownTicked);
    });
}

TEST_F(Scan_Dialog, The_Window_Can_Be_Made_Larger_To_Show_More_Rows) {
    Open({Server(Url())});
    Scan(0, [&](TFOPC_UA_Scan_Server& d) {
        ASSERT_TRUE(Wait_For_Scan(d));
        EXPECT_LT(d.minimumHeight(), d.maximumHeight());
        EXPECT_LT(d.minimumWidth(), d.maximumWidth());
        EXPECT_LE(d.minimumHeight(), TFOPC_UA_Scan_Server::Client_Height);
        const int listHeight = d.ACG_OPC_UA_Scan_Var->height();
        d.resize(d.width(), d.height() + 200);
        QApplication::processEvents();
        EXPECT_EQ(d.ACG_OPC_UA_Scan_Var->height(), listHeight + 200);
    });
}

TEST_F(Scan_Dialog, Adds_The_Ticked_Variables_Appended_Or_In_Place_Of_The_Old_Ones) {
    struct Case {
        const char* name;
        bool okInDialog;
        int oldRead, oldWrite;
        std::deque<TMsg_Answer> answers;
        QStringList asked;
        int keptRead, keptWrite; // old variables left in front
        bool readAdded, writeAdded;
    };
    // The two question texts the editor is expected to show, one for the Read list and one for the
    // Write list, in that order.
    const QString read = T(1291), write = T(1292);
    // Yes appends after the old records, No replaces them, and Cancel keeps a list untouched. A
    // list with no old records is filled without a question.
    const Case cases[] = {
        {"append both", true, 2, 1, {TMsg_Answer::Yes, TMsg_Answer::Yes}, {read, write}, 2, 1, true, true},
        {"replace both", true, 2, 1, {TMsg_Answer::No, TMsg_Answer::No}, {read, write}, 0, 0, true, true},
        {"keep read, replace write",
         true,
         2,
         1,
         {TMsg_Answer::Cancel, TMsg_Answer::No},
         {read, write},
         2,
         0,
         false,
         true},
        {"empty lists: no question", true, 0, 0, {}, {}, 0, 0, true, true},
        {"only write has variables", true, 0, 3, {TMsg_Answer::Yes}, {write}, 0, 3, true, true},
        {"cancel in the dialog", false, 2, 1, {}, {}, 2, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the record of shown messages and queues this case's answers, which are used in
        // order.
        messages.shown.clear();
        messages.answers = c.answers;
        // A second server with its own list checks that only the server at index 1 changes.
        Open({Server(QStringLiteral("opc.tcp://other:4840"), Vars(1, "other")),
              Server(Url(), Vars(c.oldRead, "r"), Vars(c.oldWrite, "w"))});
        TOPC_UA_Server_List after;
        QStringList readGridNames;
        const int result = Scan(
            1,
            [&](TFOPC_UA_Scan_Server& d) {
                ASSERT_TRUE(Wait_For_Scan(d));
                // Five Read ticks are left, on the Access. rows, and Write ticks only on the four
                // Identifiers/ variables.
                d.Btn_ClearAllRead->click();
                d.Btn_ClearAllWrite->click();
                Filter(d, "Access.");
                d.Btn_SelectAllRead->click();
                Filter(d, "");
                for (const test::Expected_Variable& e : Expected)
                    if (QByteArray(e.path).startsWith("Identifiers/")) {
                        const int row = Row_Of(d.Grid(), QString::fromUtf8(e.displayName),
                                               QString::fromUtf8(e.identifier));
                        ASSERT_GT(row, 0);
                        // Cell numbers are one higher than model indexes in both directions, hence
                        // row-1 and Scan_Write-1.
                        d.Grid().setData(d.Grid().index(row - 1, Scan_Write - 1), Qt::Checked,
                                         Qt::CheckStateRole);
                    }
                (c.okInDialog ? d.Btn_OK : d.Btn_Cancel)->click();
            },
            [&] {
                // Copied after the dialog has closed, so it holds what the editor made of the OK.
                after = w->OPC_UA_Server_List;
                const TGrid& g = w->Grid(TFOPC_UA_Client_Access::Page_Read);
                // Unused grid rows have an empty name, so reading stops at the first empty one.
                for (int row = 1; row < g.RowCount() && !g.Cell(row, Var_Display_Name).isEmpty(); ++row)
                    readGridNames.append(g.Cell(row, Var_Display_Name));
            });
        EXPECT_EQ(result, c.okInDialog ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(messages.texts(), c.asked);
        ASSERT_EQ(after.size(), 2);
        // The other server's read list must equal a fresh `Vars(1, "other")` in every field.
        EXPECT_EQ(after[0].Var_List_R, Vars(1, "other")); // another server is never touched
        const QList<TOPC_UA_Variable>& r = after[1].Var_List_R;
        const QList<TOPC_UA_Variable>& wr = after[1].Var_List_W;
        // Kept read records must match in every field; kept write records are compared by name
        // only.
        EXPECT_EQ(r.mid(0, c.keptRead), Vars(c.keptRead, "r"));
        EXPECT_EQ(Names(wr.mid(0, c.keptWrite)), Names(Vars(c.keptWrite, "w")));
        // Five Read and four Write rows were ticked in the dialog, so an added list grows by
        // exactly that many.
        EXPECT_EQ(r.size(), c.keptRead + (c.readAdded ? 5 : 0));
        EXPECT_EQ(wr.size(), c.keptWrite + (c.writeAdded ? 4 : 0));
        // The grid shows the list.
        EXPECT_EQ(readGridNames, Names(r));
        if (c.readAdded) {
            // The new records: identifier, type and name from the scan, nothing else filled in.
            const TOPC_UA_Variable& v = r[c.keptRead];
            EXPECT_TRUE(v.Enable);
            EXPECT_EQ(v.DispalyName, QStringLiteral("HistoryOnly"));
            EXPECT_EQ(v.NodeType(), QStringLiteral("String"));
            EXPECT_EQ(v.NodeID(), QStringLiteral("Access.HistoryOnly"));
            EXPECT_EQ(v.VarType(), QStringLiteral("Int16"));
            EXPECT_EQ(v.nameSpaceIndex, 1);
            // Fields the scan does not supply stay empty or off.
            EXPECT_TRUE(v.Time.isEmpty() && v.Position.isEmpty() && v.VarArray.isEmpty() &&
                        v.Mnemonic.isEmpty());
            EXPECT_FALSE(v.Swap || v.Swap_Word || v.Swap_All);
        }
        if (c.writeAdded) {
            // Every identifier form reads back as the list showed it.
            QStringList ids;
            // Only the added records, from the end of the kept ones onward.
            for (qsizetype i = c.keptWrite; i < wr.size(); ++i)
                ids.append(wr[i].NodeType() + ":" + wr[i].NodeID());
            // Each identifier form must keep its exact text: a Guid, a large number, a byte string
            // and a string with blanks.
            EXPECT_EQ(
                ids, (QStringList{QStringLiteral("Guid:00112233-4455-6677-8899-AABBCCDDEEFF"),
                                  QStringLiteral("Numeric:4294967295"), QStringLiteral("ByteString:AQID/w=="),
                                  QStringLiteral("String:Identifiers/Text with blanks")}));
        }
    }
}

// No list holds more than the grid's rows: what does not fit is left out and the user is told
// how many, for each list; rows in use count when appending.
TEST_F(Scan_Dialog, Ticks_Beyond_The_Grid_Rows_Are_Left_Out_And_Told) {
    struct Case {
        const char* name;
        int oldRead;
        TMsg_Answer answer;
        bool everythingInRead; // else only the 15 Types variables
        bool everythingInWrite;
    };
    // A list holding Grid_Rows records has no free row at all. The nearly full cases combine 1020
    // old rows with the 15 Types ticks.
    const Case cases[] = {
        {"every variable into empty lists", 0, TMsg_Answer::Yes, true, true},
        {"append to a nearly full list", 1020, TMsg_Answer::Yes, false, false},
        {"replace a nearly full list", 1020, TMsg_Answer::No, false, false},
        {"append to a full list", Grid_Rows, TMsg_Answer::Yes, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        messages.answers = {c.answer};
        Open({Server(Url(), Vars(c.oldRead, "r"))});
        int all = 0;
        TOPC_UA_Server_List after;
        Scan(
            0,
            [&](TFOPC_UA_Scan_Server& d) {
                ASSERT_TRUE(Wait_For_Scan(d));
                all = int(d.List_Var.size());
                // The scan must find more variables than the grid can hold, so that select-all
                // overflows.
                ASSERT_GT(all, Grid_Rows);
                if (!c.everythingInRead) {
                    d.Btn_ClearAllRead->click();
                    Filter(d, "Types.");
                    d.Btn_SelectAllRead->click();
                    Filter(d, "");
                } else {
                    d.Btn_SelectAllRead->click();
                }
                (c.everythingInWrite ? d.Btn_SelectAllWrite : d.Btn_ClearAllWrite)->click();
                d.Btn_OK->click();
            },
            [&] { after = w->OPC_UA_Server_List; });
        // Read holds either every row or the 15 Types rows; Write is either every row or none.
        const int tickedRead = c.everythingInRead ? all : 15;
        // Old records count against the rows only when the user appends; replacing frees them.
        const int used = c.oldRead > 0 && c.answer == TMsg_Answer::Yes ? c.oldRead : 0;
        // What does not fit. For example, replacing gives used 0, so only the 15 ticked rows count
        // and none are cut unless Grid_Rows is below 15.
        const int cutRead = std::max(0, used + tickedRead - Grid_Rows);
        // The Write list starts empty, so everything beyond Grid_Rows is cut.
        const int cutWrite = c.everythingInWrite ? all - Grid_Rows : 0;
        ASSERT_EQ(after.size(), 1);
        EXPECT_EQ(after[0].Var_List_R.size(), std::min(Grid_Rows, used + tickedRead));
        EXPECT_EQ(after[0].Var_List_W.size(), c.everythingInWrite ? Grid_Rows : 0);
        QStringList told;
        if (cutRead > 0)
            told.append(T(3583).arg(cutRead).arg(tickedRead).arg(T(1511)).arg(Grid_Rows).arg(used));
        if (cutWrite > 0) told.append(T(3583).arg(cutWrite).arg(all).arg(T(1524)).arg(Grid_Rows).arg(0));
        QStringList expected;
        // Only the Read list had old records, so only its question is asked.
        if (c.oldRead > 0) expected.append(T(1291));
        // Both notes come in one message after the question, one line per list.
        if (!told.isEmpty()) expected.append(told.join(QLatin1Char('\n')));
        EXPECT_EQ(messages.texts(), expected);
        if (!told.isEmpty()) {
            // The note about left-out rows is the last message shown, and it must carry the
            // warning icon.
            EXPECT_EQ(messages.shown.back().icon, TMsg_Icon::Warning);
        }
    }
}

// Cancel while the browse runs (before it starts, or on its way) stops it and adds nothing; the
// window stayed live meanwhile.
TEST_F(Scan_Dialog, Cancel_During_The_Browse_Stops_It_And_Adds_Nothing) {
    // First pass cancels before the browse starts; second pass cancels after the first progress
    // step.
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started);
        messages.shown.clear();
        Open({Server(Url(), Vars(2, "r"), Vars(1, "w"))});
        bool cancelled = false;
        int progress = 0;
        TOPC_UA_Server_List after;
        const int result = Scan(
            0,
            [&](TFOPC_UA_Scan_Server& d) {
                // Per the trailing note, one node per step so the browse takes many steps and
                // there is time to cancel mid-way.
                d.Limits = {1, 1000, 3, 1}; // one node at a time: a browse of many steps
                QObject::connect(&d, &TFOPC_UA_Scan_Server::Scan_Finished, &d,
                                 [&](bool ok) { cancelled = !ok; });
                if (!started) {
                    // Clicked before the scan timer fires, so the browse never starts.
                    d.Btn_Cancel->click();
                    return;
                }
                // Starts the browse now, so the scanner child exists to connect to.
                d.Timer_ScanTimer();
                auto* scanner = d.findChild<ua::TUA_Scanner*>();
                ASSERT_NE(scanner, nullptr);
                QObject::connect(scanner, &ua::TUA_Scanner::Progress, &d, [&](int) {
                    if (++progress == 1) d.Btn_Cancel->click();
                });
                // Waits until the dialog has closed, at most two minutes, while the event loop
                // keeps running.
                QEventLoop loop;
                QObject::connect(&d, &QDialog::finished, &loop, &QEventLoop::quit);
                QTimer::singleShot(120000, &loop, &QEventLoop::quit);
                loop.exec();
                EXPECT_FALSE(d.isVisible());
            },
            [&] { after = w->OPC_UA_Server_List; });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_TRUE(cancelled);
        // Read after `Scan` has returned; the editor, and with it its dialog, is still alive.
        EXPECT_FALSE(Dialog().Scanning());
        EXPECT_EQ(Dialog().Scan_Error(), T(ua::Txt_Scan_Cancelled));
        EXPECT_TRUE(Dialog().List_Var.empty());
        if (started) {
            EXPECT_EQ(progress, 1);
        }
        // A cancelled scan shows no message box.
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
        ASSERT_EQ(after.size(), 1);
        // Both lists are exactly as loaded.
        EXPECT_EQ(after[0].Var_List_R, Vars(2, "r"));
        EXPECT_EQ(Names(after[0].Var_List_W), Names(Vars(1, "w")));
    }
    // The server keeps serving: the cancelled sessions were closed or are on their way.
    Open({Server(Url())});
    Scan(0, [&](TFOPC_UA_Scan_Server& d) {
        ASSERT_TRUE(Wait_For_Scan(d));
        EXPECT_GT(d.List_Var.size(), 0u) << d.Scan_Error().toStdString();
    });
}

// The connection settings of the server record reach the browse; a failure is told with its
// reason instead of an empty list, and OK then adds nothing.
TEST_F(Scan_Dialog, Tells_Why_A_Server_Cannot_Be_Scanned) {
    struct Case {
        const char* name;
        QString address;
        const char* authorization;
        const char* user;
        const char* password;
        int text; // 0: the scan works
    };
    // A text of 0 marks the case where the scan must succeed.
    const Case cases[] = {
        {"user name and password", Url(), "Username and Password", "operator", "Quillon-2024!", 0},
        {"wrong password", Url(), "Username and Password", "operator", "wrong", ua::Txt_Scan_Login_Refused},
        {"nobody there", Address_Of_Nobody(), "Anonymous", "", "", ua::Txt_Scan_Unreachable},
        {"no server address", QStringLiteral("opc.tcp://"), "Anonymous", "", "", ua::Txt_Scan_Bad_Url},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // Two old Read records and an empty Write list let the test check that nothing is added in
        // any case.
        TOPC_UA_Server s = Server(c.address, Vars(2, "r"));
        s.Authorization = QString::fromLatin1(c.authorization);
        s.UserName = QString::fromLatin1(c.user);
        s.Password = QString::fromLatin1(c.password);
        Open({s});
        TOPC_UA_Server_List after;
        Scan(
            0,
            [&](TFOPC_UA_Scan_Server& d) {
                ASSERT_TRUE(Wait_For_Scan(d));
                // OK stays enabled after a failed scan as well.
                EXPECT_TRUE(d.Btn_OK->isEnabled());
                if (c.text == 0) {
                    EXPECT_TRUE(d.Scan_Error().isEmpty()) << d.Scan_Error().toStdString();
                    EXPECT_GT(d.Grid().RowCount(), Bench_Variables);
                    // Clearing every tick makes OK add nothing in the successful case too, so all
                    // cases end with the same lists.
                    d.Btn_ClearAllRead->click();
                    d.Btn_ClearAllWrite->click();
                } else {
                    // As in the progress test, only the part before the next '%' is compared,
                    // after the address fills the first placeholder.
                    const QString start = T(c.text).arg(c.address).section(QLatin1Char('%'), 0, 0);
                    EXPECT_TRUE(d.Scan_Error().startsWith(start)) << d.Scan_Error().toStdString();
                    // Exactly one box, with the error icon and the same text as the dialog's error
                    // and its status line.
                    ASSERT_EQ(messages.shown.size(), 1);
                    EXPECT_EQ(messages.shown[0].icon, TMsg_Icon::Error);
                    EXPECT_EQ(messages.shown[0].text, d.Scan_Error());
                    EXPECT_EQ(d.L_Status->text(), d.Scan_Error());
                    // One empty row without check boxes.
                    EXPECT_EQ(d.Grid().RowCount(), 2);
                    EXPECT_TRUE(d.List_Var.empty());
                    QAbstractItemModel* view = d.ACG_OPC_UA_Scan_Var->model();
                    // The empty row has no check state and cannot be ticked.
                    EXPECT_FALSE(view->index(0, Scan_Read - 1).data(Qt::CheckStateRole).isValid());
                    EXPECT_FALSE(view->flags(view->index(0, Scan_Read - 1)) & Qt::ItemIsUserCheckable);
                    // Select-all has no effect on that row: its Read cell stays empty.
                    d.Btn_SelectAllRead->click(); // nothing to tick
                    EXPECT_EQ(d.Grid().Cell(1, Scan_Read), QString());
                }
                d.Btn_OK->click();
            },
            [&] { after = w->OPC_UA_Server_List; });
        ASSERT_EQ(after.size(), 1);
        EXPECT_EQ(after[0].Var_List_R, Vars(2, "r"));
        EXPECT_TRUE(after[0].Var_List_W.isEmpty());
        if (c.text == 0) {
            // A successful scan shows no message at all.
            EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
        }
    }
}

// A server without an address is not browsed: the dialog shows the last scan's list again.
TEST_F(Scan_Dialog, A_Server_Without_Address_Shows_The_Last_List) {
    // The second server has an empty address.
    Open({Server(Url()), Server(QString())});
    std::size_t first = 0;
    Scan(0, [&](TFOPC_UA_Scan_Server& d) {
        ASSERT_TRUE(Wait_For_Scan(d));
        first = d.List_Var.size();
    });
    ASSERT_GT(first, 0u);
    // Same editor, so same dialog. With no address, no browse starts, and the list from the first
    // scan stays.
    Scan(1, [&](TFOPC_UA_Scan_Server& d) {
        EXPECT_FALSE(d.Scanning());
        EXPECT_FALSE(d.LWaiting->isVisible());
        EXPECT_EQ(d.List_Var.size(), first);
        EXPECT_EQ(d.Grid().RowCount() - 1, int(first));
        // Its access column must still read "Write", as in the first scan.
        const int row = Row_Of(d.Grid(), QStringLiteral("WriteOnly"), QStringLiteral("Access.WriteOnly"));
        ASSERT_GT(row, 0);
        EXPECT_EQ(d.Grid().Cell(row, Scan_Access), QStringLiteral("Write"));
    });
}

// A secured scan of a server whose certificate is not trusted yet asks the user in the trust
// window: trusting it once lists the variables, trusting it always keeps it in the program
// folder so that the next scan asks no more, and Cancel ends the scan with the reason.
TEST_F(Scan_Dialog, A_Secured_Scan_Asks_Whether_To_Trust_The_Server) {
    // Sign-and-encrypt security makes the scan check the server's certificate.
    TOPC_UA_Server s = Server(Url(), Vars(1, "r"));
    s.SecurityType = QStringLiteral("Sign and Encrypt");
    s.SecurityPolicy = QStringLiteral("Basic 256 SHA 256");
    Open({s});
    enum class Press { Once, Always, Cancel, Nothing_Asked };
    // Order matters: Cancel and Once leave the certificate untrusted, so Once and Always are still
    // asked. After Always stores it, the last pass must not ask.
    for (const Press press : {Press::Cancel, Press::Once, Press::Always, Press::Nothing_Asked}) {
        SCOPED_TRACE(int(press));
        messages.shown.clear();
        int asked = 0;
        QString thumbprint;
        // Checks every 20 ms for the trust window as the active modal widget. The cast skips the
        // scan dialog and the editor, which are modal too.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* t = qobject_cast<TFTrust_Server_Certificate*>(QApplication::activeModalWidget());
            // The trust window is not up yet; the next timeout checks again.
            if (!t) return;
            ++asked;
            thumbprint = t->E_Sha1->text();
            QTest::mouseClick(press == Press::Once     ? t->Btn_OK
                              : press == Press::Always ? t->Btn_Trust_Always
                                                       : t->Btn_Cancel,
                              Qt::LeftButton);
        });
        answer.start(20);
        Scan(0, [&](TFOPC_UA_Scan_Server& d) {
            ASSERT_TRUE(Wait_For_Scan(d));
            EXPECT_EQ(asked, press == Press::Nothing_Asked ? 0 : 1);
            if (press == Press::Cancel) {
                // Refusing to trust ends the scan with one message, an error text and no variables
                // in the grid.
                ASSERT_EQ(messages.shown.size(), 1);
                EXPECT_FALSE(d.Scan_Error().isEmpty());
                EXPECT_EQ(d.Grid().Cell(1, Scan_Display_Name), QString());
            } else {
                EXPECT_TRUE(d.Scan_Error().isEmpty()) << d.Scan_Error().toStdString();
                EXPECT_GT(d.Grid().RowCount(), Bench_Variables);
                EXPECT_TRUE(messages.shown.isEmpty());
            }
        });
        // Stopped before the next pass, so no click lands on a later window.
        answer.stop();
        if (press != Press::Nothing_Asked) {
            // The trust window showed a non-empty thumbprint.
            EXPECT_FALSE(thumbprint.isEmpty());
        }
    }
    // Trusted always: kept in the program folder.
    EXPECT_FALSE(QDir(program.Dir_Program + QStringLiteral("/PKI/trusted")).isEmpty());
}

} // namespace
// The scan window's own limit: a scan that reaches it lists what it found, says where it
// stopped in the status line (no error box), and OK takes the list.
TEST_F(Scan_Dialog, The_Node_Limit_Of_The_Window_Ends_The_Scan_And_Says_Where) {
    Open({Server(Url())});
    Scan(0, [&](TFOPC_UA_Scan_Server& d) {
        EXPECT_EQ(d.L_Max_Nodes->text(), T(ua::Txt_Scan_Max_Nodes));
        // The spin box starts at the scanner's default node limit.
        EXPECT_EQ(d.SE_Max_Nodes->value(), int(ua::TScan_Limits::Default_Max_Nodes));
        d.SE_Max_Nodes->setValue(20);
        // Setting the spin box updates `Limits` at once, before the scan is waited for.
        EXPECT_EQ(d.Limits.maxNodes, 20u);
        ASSERT_TRUE(Wait_For_Scan(d));
        // The error names the limit and the path where the browse stopped.
        EXPECT_TRUE(d.Scan_Error().contains(QLatin1String("the limit of 20 nodes was reached at Objects/")))
            << d.Scan_Error().toStdString();
        // The reason is in the status line's tooltip, not in a message box.
        EXPECT_EQ(d.L_Status->toolTip(), d.Scan_Error());
        // No more variables than nodes allowed.
        EXPECT_LE(d.List_Var.size(), 20u);
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
        EXPECT_TRUE(d.Btn_OK->isEnabled());
        // Sets the spin box back to the default before the dialog is closed.
        d.SE_Max_Nodes->setValue(int(ua::TScan_Limits::Default_Max_Nodes));
    });
}

} // namespace quillon
