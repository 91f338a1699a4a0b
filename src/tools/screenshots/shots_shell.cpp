// Screenshots of the main window and the project dialogs.
#include "Shots.h"

#include "app/UQuilloneFirmWare.h"
#include "opcua/core/UA_Pki.h"
#include "shell/ui/UNew_Project.h"
#include "shell/ui/UOpenConf.h"
#include "variants/core/Variant.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>

namespace quillon::shots {
namespace {

const TShot_Registration main_none("main_window_no_project", [](TShot_Env& env) -> QWidget* {
    env.program.Set_Project(QString());
    env.program.Save_Setting();
    return new TFQuilloneFirmWare(env.program, env.platform);
});

const TShot_Registration main_open("main_window_project_open", [](TShot_Env& env) -> QWidget* {
    env.program.Save_Setting();
    return new TFQuilloneFirmWare(env.program, env.platform);
});

// The main window of the variant with the most steps, its steps refused until their editors
// exist.
const TShot_Registration main_other("main_window_other_variant", [](TShot_Env& env) -> QWidget* {
    const TVariant* most = &All_Variants().front();
    for (const TVariant& v : All_Variants())
        if (v.steps.size() > most->steps.size()) most = &v;
    env.program.Save_Setting();
    Select_Variant(most->Code());
    auto* w = new TFQuilloneFirmWare(env.program, env.platform);
    Select_Variant(Build_Variant().Code());
    return w;
});

const TShot_Registration new_project("new_project", [](TShot_Env& env) -> QWidget* {
    auto* d = new TFNew_Project(env.program, env.platform);
    d->show();
    d->E_New_Proj->setText(QStringLiteral("Plant_North"));
    return d;
});

const TShot_Registration open_conf("open_configuration", [](TShot_Env& env) -> QWidget* {
    for (const char* n : {"Boiler_Room", "line 2", "Packaging"})
        QDir(env.program.Dir_Projects).mkdir(QString::fromLatin1(n));
    return new TFOpenConf(env.program, env.platform);
});

} // namespace
} // namespace quillon::shots

#include "lang/core/Version_Check.h"
#include "lang/ui/USoftOptions.h"
#include "opcua/ui/Own_Certificate_Page.h"
#include "shell/core/Operation.h"

namespace quillon::shots {
namespace {

struct TNo_Http : IHttp_Get {
    void Get(const QString&, TOperation& operation) override { operation.Finish(false); }
};

// The options dialog with the pages the program adds to it.
QWidget* Options_Dialog(TShot_Env& env) {
    auto* d = new TFSoftOptions(env.program, env.platform, [] {});
    d->Add_Page(new TOwn_Certificate_Page(env.program, env.platform));
    return d;
}

const TShot_Registration options("options", [](TShot_Env& env) -> QWidget* {
    static TNo_Http http;
    for (const char* n : {"English", "Italiano", "Deutsch",
                          "Fran\xC3\xA7"
                          "ais"}) {
        QFile f(env.program.Dir_Language + QLatin1Char('/') + QString::fromUtf8(n) + QStringLiteral(".lng"));
        if (f.open(QIODevice::WriteOnly)) f.write("STR0 = x\n");
    }
    env.platform.http = &http;
    return Options_Dialog(env);
});

// A new installation: no language files; the page says where they go and offers English.
const TShot_Registration optionsNone("options_no_language_files", [](TShot_Env& env) -> QWidget* {
    static TNo_Http http;
    env.platform.http = &http;
    return Options_Dialog(env);
});

// The program's own OPC UA certificate, made when the page opens.
const TShot_Registration optionsCertificate("options_certificate", [](TShot_Env& env) -> QWidget* {
    static TNo_Http http;
    env.platform.http = &http;
    // Two servers trusted always, listed below the own certificate.
    const ua::TTrust_Store store(ua::Pki_Folder(env.program.Dir_Program));
    for (const char* name : {"Line 1 server", "Packaging server"}) {
        std::string der, error;
        ua::TRsa_Key key;
        QString trustError;
        if (ua::Create_Application_Certificate(name, std::string("urn:plant:") + name, "plant.local", 365,
                                               der, key, error))
            store.Trust(der, trustError);
    }
    auto* d = static_cast<TFSoftOptions*>(Options_Dialog(env));
    d->show(); // showing selects the first page
    d->PC_Options->setCurrentIndex(d->PC_Options->count() - 1);
    return d;
});

const TShot_Registration about("about", [](TShot_Env& env) -> QWidget* {
    return new TFAbout(env.program, env.platform);
});

} // namespace
} // namespace quillon::shots
