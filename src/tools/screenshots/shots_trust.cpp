// Screenshot of the question about an untrusted OPC UA server certificate, with the warnings
// of a certificate that replaces a trusted one and names another host.
#include "Shots.h"

#include "lang/core/Text_Table.h"
#include "opcua/core/UA_Crypto.h"
#include "opcua/core/UA_Texts.h"
#include "opcua/ui/UTrust_Server_Certificate.h"

#include <QApplication>

namespace quillon::shots {
namespace {

QWidget* Trust_Window(TShot_Env& env) {
    ua::TServer_Check check;
    check.url = QStringLiteral("opc.tcp://192.168.10.21:48010");
    ua::TRsa_Key key;
    std::string error;
    ua::Create_Application_Certificate("Oven line server", "urn:oven-line:server", "oven-line", 365,
                                       check.der, key, error);
    ua::Read_Certificate(check.der, check.info, error);
    check.previousSha1 = QStringLiteral("3F2A9C0B7D5E41A8B6C2D9E0F1A2B3C4D5E6F708");
    check.warnings << TMessage(ua::Txt_Trust_Host_Differs,
                               {QStringLiteral("192.168.10.21"), QStringLiteral("oven-line")});
    auto* d = new TFTrust_Server_Certificate(env.program, env.platform);
    d->Show_Check(check);
    d->show();
    QApplication::processEvents();
    return d;
}

const TShot_Registration trust("opcua_trust_certificate", &Trust_Window);

} // namespace
} // namespace quillon::shots
