/*
 * GoogleTest cases drive the options dialog and the main window against a scripted platform whose
 * message answers and HTTP replies each test sets beforehand. Options_Fixture builds a program in
 * a temporary folder, writes one .lng file per given language, resets the text table, creates the
 * dialog with a callback that counts relabels, and calls FormShow. Its destructor resets the text
 * table again, so a language switch cannot carry into the next test. The cases cover language
 * paging, the hint shown when no language file exists, the update check (fast, failing and slow),
 * the internet checkboxes, the OPC UA certificate page, and the main window's update timer.
 */
#include "app/UQuilloneFirmWare.h"
#include "lang/core/Text_Table.h"
#include "lang/ui/USoftOptions.h"
#include "opcua/core/UA_Pki.h"
#include "opcua/ui/Own_Certificate_Page.h"
#include "shell/core/Program.h"
#include "shell/ui/TProgress_Dialog.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Inherits Scripted_Platform for the platform, messages and http members used below. The dialog is
// declared last, so it is destroyed first, while program, platform and the counter its callback
// touches are still alive.
struct Options_Fixture : Scripted_Platform {
    QTemporaryDir home;
    TProgram program;
    int relabels = 0;
    std::unique_ptr<TFSoftOptions> dialog;

    // The program folder must be set before files are written, because Dir_Language is read right
    // after it. Each file holds only "STR0 = <name>", so after a switch T(0) returns the
    // language's own name, which the tests compare against.
    explicit Options_Fixture(const QStringList& languages) {
        program.Set_Program_Folder(home.path());
        for (const QString& l : languages)
            Write_All(program.Dir_Language + QLatin1Char('/') + l + QStringLiteral(".lng"),
                      "STR0 = " + l.toUtf8());
        // Loading the default texts before the dialog exists makes every test start in English,
        // where T(0) is "Begin".
        Lang_Texts().Load_Default_Texts();
        dialog = std::make_unique<TFSoftOptions>(program, platform, [this] { ++relabels; });
        dialog->FormShow();
    }
    // The table returned by Lang_Texts() outlives this fixture, so a language chosen in a test
    // must be undone here.
    ~Options_Fixture() { Lang_Texts().Load_Default_Texts(); }
    // isVisibleTo is used rather than isVisible because most tests only call FormShow and never
    // show the dialog, so isVisible would report false for every slot. Each bool adds 0 or 1.
    int visibleSlots() const {
        int n = 0;
        for (QLabel* l : dialog->L_L) n += l->isVisibleTo(dialog.get());
        return n;
    }
};

} // namespace

// With six slots per page, seven files need two pages: page 1 shows six and page 2 shows the
// seventh, "g". The names are sorted ignoring case, so a, B, c, D, e, F, g puts "B" in slot 1. A
// further Next on the last page leaves Show_Page at 2.
TEST(Options_Dialog, SevenLanguagesMakeTwoPages) {
    Options_Fixture f({"a", "B", "c", "D", "e", "F", "g"});
    TFSoftOptions& d = *f.dialog;
    EXPECT_EQ(d.SL_Languages.size(), 7);
    EXPECT_EQ(d.L_Page_Lang->text(), QStringLiteral("Page 1 / 2"));
    EXPECT_EQ(f.visibleSlots(), 6);
    EXPECT_FALSE(d.Btn_Prev->isVisibleTo(&d));
    EXPECT_TRUE(d.Btn_Next->isVisibleTo(&d));
    EXPECT_EQ(d.L_L[1]->text(), QStringLiteral("B")); // sorted ignoring case
    d.Btn_NextClick(true);
    EXPECT_EQ(d.L_Page_Lang->text(), QStringLiteral("Page 2 / 2"));
    EXPECT_EQ(f.visibleSlots(), 1);
    EXPECT_EQ(d.L_L[0]->text(), QStringLiteral("g"));
    EXPECT_TRUE(d.Btn_Prev->isVisibleTo(&d));
    EXPECT_FALSE(d.Btn_Next->isVisibleTo(&d));
    d.Btn_NextClick(true); // nothing beyond the last page
    EXPECT_EQ(d.Show_Page, 2);
}

TEST(Options_Dialog, NoLanguageFilesSaysWhereTheyGoAndOffersNoPaging) {
    Options_Fixture f({});
    TFSoftOptions& d = *f.dialog;
    // The dialog is really shown here, and the events are processed, because isVisible is checked
    // below.
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(f.visibleSlots(), 0);
    EXPECT_FALSE(d.L_Page_Lang->isVisible()); // no "Page 1 / 0"
    EXPECT_FALSE(d.Btn_Prev->isVisible());
    EXPECT_FALSE(d.Btn_Next->isVisible());
    ASSERT_TRUE(d.L_No_Lang->isVisible());
    // The hint is the translated text followed by the language folder in native separators, so the
    // user learns where the files belong.
    EXPECT_EQ(d.L_No_Lang->text(),
              T(TFSoftOptions::Txt_No_Language_Files) + QDir::toNativeSeparators(f.program.Dir_Language));
    EXPECT_TRUE(d.Btn_English->isVisible());
    // A language file placed there shows up at the next showing, and the hint goes.
    d.hide();
    Write_All(f.program.Dir_Language + QStringLiteral("/Deutsch.lng"), "STR0 = Anfang");
    d.show();
    QApplication::processEvents();
    EXPECT_FALSE(d.L_No_Lang->isVisible());
    EXPECT_EQ(f.visibleSlots(), 1);
    EXPECT_EQ(d.L_Page_Lang->text(), QStringLiteral("Page 1 / 1"));
    d.hide();
}

// Btn_English stays visible after switching to another language, so English remains reachable even
// without an English .lng file. Each confirmed switch calls the relabel callback once, so two
// switches give 2. The choice reaches program.Language_Name only when OK is pressed.
TEST(Options_Dialog, EnglishIsAlwaysOfferedSoThereIsAWayBack) {
    Options_Fixture f({"Deutsch"});
    TFSoftOptions& d = *f.dialog;
    d.show();
    QApplication::processEvents();
    // One scripted Yes is queued per question, because each click on a language asks before
    // switching.
    f.messages.answers = {TMsg_Answer::Yes};
    QTest::mouseClick(d.L_L[0], Qt::LeftButton);
    ASSERT_EQ(T(0), QStringLiteral("Deutsch"));
    ASSERT_TRUE(d.Btn_English->isVisible());
    f.messages.answers = {TMsg_Answer::Yes};
    QTest::mouseClick(d.Btn_English, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(),
              QStringLiteral("Do you want to change the Language from Deutsch to English?"));
    EXPECT_EQ(T(0), QStringLiteral("Begin"));
    EXPECT_EQ(d.Language_In_Use, QStringLiteral("English"));
    EXPECT_EQ(f.relabels, 2);
    QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
    EXPECT_EQ(f.program.Language_Name, QStringLiteral("English"));
}

// Both boxes are checked first because Btn_Check_Update is disabled otherwise (see
// InternetBoxesEnableEachOther), and a mouse click on a disabled button does nothing. An empty
// answer, a blank answer and an HTML error page must each give the failure text, never "No Update
// Available".
TEST(Options_Dialog, AFailedCheckSaysSoAndNeverNoUpdate) {
    Options_Fixture f({});
    f.dialog->CB_En_Con->setChecked(true);
    f.dialog->CB_Update->setChecked(true);
    for (const char* answer : {"", "  ", "<html>Service Unavailable</html>"}) {
        f.http.answer = QString::fromLatin1(answer);
        QTest::mouseClick(f.dialog->Btn_Check_Update, Qt::LeftButton);
        EXPECT_EQ(f.dialog->LL_Check_Update->text(), T(Txt_Version_Check_Failed)) << answer;
        EXPECT_NE(f.dialog->LL_Check_Update->text(), QStringLiteral("No Update Available"));
        // Shown whole: on as many lines as it takes within the label.
        QLabel* said = f.dialog->LL_Check_Update;
        // Word wrap together with a height of at least heightForWidth means the whole failure text
        // fits inside the label.
        EXPECT_TRUE(said->wordWrap());
        EXPECT_GE(said->height(), said->heightForWidth(said->width()));
    }
    // A well-formed "VER. 0.000" is a real answer, so it reports no update instead of a failure.
    // The direct call bypasses the button.
    f.http.answer = QStringLiteral("VER. 0.000"); // the service answered: none known
    f.dialog->Btn_Check_UpdateClick();
    EXPECT_EQ(f.dialog->LL_Check_Update->text(), QStringLiteral("No Update Available"));
}

// A check that takes its time shows the progress window; the window goes with the answer,
// and Cancel ends the check without telling anything.
TEST(Options_Dialog, A_Slow_Check_Shows_Progress_And_Can_Be_Cancelled) {
    // http.later keeps each request pending until Finish is called. The test therefore relies on
    // Btn_Check_UpdateClick waiting in a modal progress window until the request ends, so the 50
    // ms timer fires inside that wait. The loop runs once answering and once cancelling, and
    // resets the label each time so a cancel can be seen to leave it untouched.
    Options_Fixture f({});
    f.http.later = true;
    for (const bool cancel : {false, true}) {
        f.dialog->LL_Check_Update->setText(QStringLiteral("before"));
        QString shown;
        QTimer::singleShot(50, [&] {
            auto* progress = qobject_cast<TProgress_Dialog*>(QApplication::activeModalWidget());
            // Without a progress window, the request is finished as failed so the blocking call
            // returns instead of hanging the test.
            if (!progress) return f.http.pending->Finish(false, QStringLiteral("no progress window"));
            shown = progress->L_Progress->text();
            if (cancel)
                QTest::mouseClick(progress->Btn_Cancel, Qt::LeftButton);
            else
                f.http.pending->Finish(true, QStringLiteral("VER. 0.000"));
        });
        f.dialog->Btn_Check_UpdateClick();
        // shown stays empty when no progress window appeared, so this check also fails in that
        // case.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Checking www."))) << shown.toStdString();
        EXPECT_EQ(f.dialog->LL_Check_Update->text(),
                  cancel ? QStringLiteral("before") : QStringLiteral("No Update Available"));
        // After the answer or the cancel, the progress window must be gone.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(Options_Dialog, DefaultFlagStandsInForAMissingPicture) {
    Options_Fixture f({});
    // The file for Français has no picture of its own. DefaultFlag.bmp placed in the same folder
    // must be shown in its place.
    Write_All(f.program.Dir_Language + QStringLiteral("/Fran\u00e7ais.lng"), "STR0 = Commencer");
    // Any valid BMP will do, so a 4×4 solid image is enough.
    QPixmap flag(4, 4);
    flag.fill(Qt::blue);
    flag.save(f.program.Dir_Language + QStringLiteral("/DefaultFlag.bmp"), "BMP");
    // FormShow is called again so the dialog rescans the folder after the fixture's first scan.
    f.dialog->FormShow();
    EXPECT_EQ(f.dialog->L_L[0]->text(), QStringLiteral("Fran\u00e7ais"));
    EXPECT_TRUE(f.dialog->I_L[0]->isVisibleTo(f.dialog.get()));
    EXPECT_TRUE(
        f.dialog->I_L[0]->property("picture").toString().endsWith(QStringLiteral("/DefaultFlag.bmp")));
}

// The update box is enabled only while the connection box is checked. The check button needs both
// boxes checked: with the connection back on but update off, it stays disabled.
TEST(Options_Dialog, InternetBoxesEnableEachOther) {
    Options_Fixture f({});
    TFSoftOptions& d = *f.dialog;
    d.CB_En_Con->setChecked(true);
    d.CB_Update->setChecked(true);
    EXPECT_TRUE(d.CB_Update->isEnabled());
    EXPECT_TRUE(d.Btn_Check_Update->isEnabled());
    d.CB_En_Con->setChecked(false);
    EXPECT_FALSE(d.CB_Update->isEnabled());
    EXPECT_FALSE(d.Btn_Check_Update->isEnabled());
    d.CB_Update->setChecked(false);
    d.CB_En_Con->setChecked(true);
    EXPECT_TRUE(d.CB_Update->isEnabled());
    EXPECT_FALSE(d.Btn_Check_Update->isEnabled());
}

// "VER. 1.006" is reported as new, with a download link. "VER. 1.005" is not.
TEST(Options_Dialog, CheckNowShowsTheAnswer) {
    Options_Fixture f({});
    f.http.answer = QStringLiteral("VER. 1.006");
    f.dialog->Btn_Check_UpdateClick();
    EXPECT_TRUE(f.dialog->LL_Check_Update->text().contains(QStringLiteral("New Version Available")));
    EXPECT_TRUE(
        f.dialog->LL_Check_Update->text().contains(QStringLiteral("/Home/download/download.asp#HDKT313")));
    f.http.answer = QStringLiteral("VER. 1.005");
    f.dialog->Btn_Check_UpdateClick();
    EXPECT_EQ(f.dialog->LL_Check_Update->text(), QStringLiteral("No Update Available"));
}

// A No leaves the texts in English, but the question has still been asked. A Yes switches the
// texts and relabels at once. The program's saved Language_Name changes only in Btn_OKClick, so
// closing the dialog with Cancel would keep the old choice.
TEST(Options_Dialog, LanguageSwitchesAtOnceButCancelKeepsTheSavedChoice) {
    Options_Fixture f({"Deutsch"});
    f.messages.answers = {TMsg_Answer::No};
    f.dialog->LangClick(1);
    EXPECT_EQ(T(0), QStringLiteral("Begin"));
    EXPECT_EQ(f.messages.last(),
              QStringLiteral("Do you want to change the Language from English to Deutsch?"));
    f.messages.answers = {TMsg_Answer::Yes};
    f.dialog->LangClick(1);
    EXPECT_EQ(T(0), QStringLiteral("Deutsch"));
    EXPECT_EQ(f.relabels, 1);
    EXPECT_EQ(f.program.Language_Name, QStringLiteral("English")); // until OK
    EXPECT_EQ(f.dialog->Language_In_Use, QStringLiteral("Deutsch"));
    f.dialog->Btn_OKClick();
    EXPECT_EQ(f.program.Language_Name, QStringLiteral("Deutsch"));
}

// This test builds the real main window with its own scripted platform instead of the fixture,
// because it checks what the window does once the dialog is closed with OK.
TEST(Options_Dialog, OkFromTheMainWindowSavesTheSettingsAndStartsTheTimer) {
    QTemporaryDir home;
    TProgram program;
    program.Set_Program_Folder(home.path());
    Scripted_Platform scripted;
    TFQuilloneFirmWare w(program, scripted.platform);
    // The program adds the page of its own OPC UA certificate after the dialog's three.
    ASSERT_EQ(w.FSoftOptions->PC_Options->count(), 4);
    EXPECT_EQ(w.FSoftOptions->PC_Options->tabText(3), QStringLiteral("OPC UA certificate"));
    w.show();
    // The update timer stays off until updates are enabled.
    EXPECT_FALSE(w.Timer_Update->isActive());
    // The zero-delay timer runs once the click below has opened the options dialog modally. It
    // finds the dialog, checks the boxes and presses OK, which lets the click return.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFSoftOptions*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->CB_En_Con->setChecked(true);
        d->CB_Update->setChecked(true);
        d->CB_Soft_Set_Jump_Table->setChecked(true);
        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(w.Btn_Opz, Qt::LeftButton);
    EXPECT_TRUE(program.Enable_Jump_Field_Tables);
    EXPECT_TRUE(w.Timer_Update->isActive());
    // 60000 ms means the first check comes one minute after updates are turned on.
    EXPECT_EQ(w.Timer_Update->interval(), 60000);
    EXPECT_TRUE(Read_All(program.Settings_Path()).contains("<enable_update>1</enable_update>"));

    // The check runs while the window goes on; its answer arrives with the next events.
    scripted.http.answer = QStringLiteral("VER. 2.000");
    // The timer slot is called directly. The answer arrives only when events are processed. A
    // newer version shows LL_Update and stretches the interval to 7200000 ms (two hours).
    w.Timer_UpdateTimer();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.LL_Update->isVisible());
    EXPECT_EQ(w.Timer_Update->interval(), 7200000);
    EXPECT_TRUE(w.Timer_Update->isActive());
    // An empty answer hides LL_Update again.
    scripted.http.answer = QString();
    w.Timer_UpdateTimer();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.LL_Update->isVisible());

    // A slow service: the timer waits for the answer instead of asking again, and the window
    // keeps working meanwhile.
    scripted.http.later = true;
    // While a request is pending the timer is stopped, and a second call reuses the pending
    // operation instead of starting another. Finishing it with a newer version shows the label and
    // restarts the timer.
    w.Timer_UpdateTimer();
    TOperation* first = scripted.http.pending;
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(w.Timer_Update->isActive());
    w.Timer_UpdateTimer();
    EXPECT_EQ(scripted.http.pending, first);
    first->Finish(true, QStringLiteral("VER. 3.000"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.LL_Update->isVisible());
    EXPECT_TRUE(w.Timer_Update->isActive());
}

// The own OPC UA certificate: made when its page is first opened, exported for a server's
// administrator as DER or PEM, renewed only after a yes.
TEST(Options_Dialog, OwnCertificateIsShownExportedAndRenewed) {
    // The page owns no certificate until it becomes the current tab. Selecting it creates the DER
    // file under Dir_Program/PKI/own/certs.
    Options_Fixture f({});
    TFSoftOptions& d = *f.dialog;
    auto* page = new TOwn_Certificate_Page(f.program, f.platform);
    d.Add_Page(page);
    const QString der = f.program.Dir_Program + QStringLiteral("/PKI/own/certs/quillon.der");
    EXPECT_FALSE(QFile::exists(der)); // not before the page is opened
    d.PC_Options->setCurrentWidget(page);
    ASSERT_TRUE(QFile::exists(der));
    EXPECT_EQ(d.PC_Options->tabText(3), QStringLiteral("OPC UA certificate"));
    const QString sha1 = page->E_Own_Sha1->text();
    // A SHA-1 digest has 20 bytes, shown as 40 hex digits with 19 separators between byte pairs:
    // 59 characters.
    EXPECT_EQ(sha1.size(), 20 * 3 - 1);
    EXPECT_TRUE(page->E_Own_Subject->text().contains(QLatin1String("Quillon")));
    EXPECT_TRUE(page->E_Own_Valid_Until->text().endsWith(QLatin1String("UTC")));

    // Choose_Export_File is replaced so no file dialog opens. The extension picks the format: .pem
    // gives a PEM block, anything else gives bytes identical to the stored DER. The lambda
    // captures target by reference, which is valid because the click finishes within the same
    // iteration.
    for (const char* name : {"own.der", "own.pem"}) {
        SCOPED_TRACE(name);
        const QString target = f.home.filePath(QString::fromLatin1(name));
        page->Choose_Export_File = [&] { return target; };
        QTest::mouseClick(page->Btn_Export_Certificate, Qt::LeftButton);
        const QByteArray bytes = Read_All(target);
        if (target.endsWith(QLatin1String(".pem")))
            EXPECT_TRUE(bytes.startsWith("-----BEGIN CERTIFICATE-----"));
        else
            EXPECT_EQ(bytes, Read_All(der));
    }
    // A successful export shows no message.
    EXPECT_TRUE(f.messages.shown.isEmpty());

    // The answers are used in order: the first renewal gets No and keeps the thumbprint, the
    // second gets Yes and replaces it. Each renewal asks a confirmation question, so two messages
    // are shown.
    f.messages.answers = {TMsg_Answer::No, TMsg_Answer::Yes};
    QTest::mouseClick(page->Btn_Renew_Certificate, Qt::LeftButton);
    EXPECT_EQ(page->E_Own_Sha1->text(), sha1);
    QTest::mouseClick(page->Btn_Renew_Certificate, Qt::LeftButton);
    EXPECT_NE(page->E_Own_Sha1->text(), sha1);
    ASSERT_EQ(f.messages.shown.size(), 2);
    EXPECT_EQ(f.messages.shown[0].icon, TMsg_Icon::Confirmation);
    EXPECT_TRUE(f.messages.shown[0].text.startsWith(QLatin1String("Replace the own certificate")));
}

// Two certificates are made and trusted in the order B, then A, so a list ordered by subject puts
// A first, not the first one added. infos[1] therefore belongs to A.
TEST(Options_Dialog, TrustedServersAreListedAndATrustCanBeRemoved) {
    Options_Fixture f({});
    TFSoftOptions& d = *f.dialog;
    auto* page = new TOwn_Certificate_Page(f.program, f.platform);
    d.Add_Page(page);
    const ua::TTrust_Store store(ua::Pki_Folder(f.program.Dir_Program));
    std::vector<ua::TCertificate_Info> infos;
    for (const char* name : {"Plant server B", "Plant server A"}) {
        std::string der, error;
        ua::TRsa_Key key;
        ASSERT_TRUE(ua::Create_Application_Certificate(name, std::string("urn:") + name, "localhost", 30, der,
                                                       key, error))
            << error;
        QString trustError;
        ASSERT_TRUE(store.Trust(der, trustError)) << trustError.toStdString();
        ua::TCertificate_Info info;
        ASSERT_TRUE(ua::Read_Certificate(der, info, error));
        infos.push_back(info);
    }
    // The list is filled when the page is opened, after both trusts already exist in the store.
    d.PC_Options->setCurrentWidget(page);
    QTableWidget* list = page->ACG_Trusted;
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->horizontalHeaderItem(0)->text(), QStringLiteral("Subject"));
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), QStringLiteral("SHA-1 thumbprint"));
    EXPECT_EQ(list->horizontalHeaderItem(3)->text(), QStringLiteral("Valid until"));
    // By subject: A before B, each with its thumbprint and validity.
    EXPECT_TRUE(list->item(0, 0)->text().contains(QLatin1String("Plant server A")));
    const ua::TCertificate_Info& a = infos[1];
    EXPECT_EQ(list->item(0, 1)->text(), ua::Thumbprint_Text(a.sha1));
    // Column 2 holds the start of validity and column 3 holds its end, both in the same UTC text
    // form.
    EXPECT_EQ(list->item(0, 2)->text(), ua::Utc_Text(a.notBefore));
    EXPECT_EQ(list->item(0, 3)->text(), ua::Utc_Text(a.notAfter));
    // Remove acts on the selected row, after a question.
    EXPECT_FALSE(page->Btn_Remove_Trust->isEnabled());
    list->selectRow(0);
    ASSERT_TRUE(page->Btn_Remove_Trust->isEnabled());
    // A No keeps both rows. The question names the thumbprint of the selected row, so the user can
    // see which server is meant.
    f.messages.answers = {TMsg_Answer::No};
    QTest::mouseClick(page->Btn_Remove_Trust, Qt::LeftButton);
    EXPECT_EQ(list->rowCount(), 2);
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown[0].icon, TMsg_Icon::Confirmation);
    EXPECT_TRUE(f.messages.shown[0].text.contains(ua::Thumbprint_Text(a.sha1)));
    f.messages.answers = {TMsg_Answer::Yes};
    QTest::mouseClick(page->Btn_Remove_Trust, Qt::LeftButton);
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_TRUE(list->item(0, 0)->text().contains(QLatin1String("Plant server B")));
    // Removing a trust deletes the file named <sha1>.der in the store folder. The row disappears
    // and the selection goes with it, so the button is disabled again.
    EXPECT_FALSE(QFile::exists(store.Folder() + QLatin1Char('/') + QString::fromStdString(a.sha1) +
                               QStringLiteral(".der")));
    EXPECT_FALSE(page->Btn_Remove_Trust->isEnabled()); // nothing selected any more
}
