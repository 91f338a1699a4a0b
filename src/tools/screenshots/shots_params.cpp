// The communication-parameters window in its main states, tall enough to show every panel.
#include "Shots.h"

#include "params/ui/UParGen.h"
#include "shell/ui/TCategory_Panel.h"
#include "variants/core/Variant.h"

#include <QApplication>
#include <QScrollBar>

namespace quillon::shots {
namespace {

using namespace pargen;

// Shows the window with the project's values changed by `edit`, grown to its whole content.
QWidget* Params_Shot(TShot_Env& env, const std::function<void(TParGen_Values&)>& edit) {
    auto* w = new TFParGen(env.program, env.platform);
    w->show(); // loads the project's file
    QApplication::processEvents();
    TParGen_Values v = w->Values();
    edit(v);
    w->Set_Values(v);
    w->Move_GroupBoxs();
    QApplication::processEvents();
    const int content = w->CPG->widget()->height();
    w->resize(w->width(), w->height() - w->CPG->viewport()->height() + content);
    QApplication::processEvents();
    w->CPG->verticalScrollBar()->setValue(0);
    return w;
}

// The window at its size on opening, with the group's scroll bar.
const TShot_Registration opening("params_opening", [](TShot_Env& env) -> QWidget* {
    auto* w = new TFParGen(env.program, env.platform);
    w->show();
    QApplication::processEvents();
    return w;
});

// The window at its opening size, every panel open, scrolled to its end: the last rows of
// the mobile panel are reachable.
const TShot_Registration end("params_end_all_open", [](TShot_Env& env) -> QWidget* {
    auto* w = new TFParGen(env.program, env.platform);
    w->show();
    QApplication::processEvents();
    TParGen_Values v = w->Values();
    v[Select_Device] = QStringLiteral("1");
    v[WiFi_Type] = QStringLiteral("0");
    v[WiFi_Secure_Type] = QStringLiteral("2");
    v[WiFi_EN_DHCP] = QStringLiteral("1");
    v[TLS_Enable] = QStringLiteral("1");
    v[TLS_En_Server_Auth] = QStringLiteral("1");
    v[TLS_En_Client_Auth] = QStringLiteral("1");
    v[MQTT_WillFlag] = QStringLiteral("1");
    v[GSM_GPRS_APN] = QStringLiteral("internet");
    w->Set_Values(v);
    w->Move_GroupBoxs();
    for (TCategory_Panel* cp : w->CPG->Panels()) cp->Expand();
    QApplication::processEvents();
    w->CPG->verticalScrollBar()->setValue(w->CPG->verticalScrollBar()->maximum());
    return w;
});

const TShot_Registration defaults("params_defaults",
                                  [](TShot_Env& env) { return Params_Shot(env, [](TParGen_Values&) {}); });

const TShot_Registration station("params_wifi_station", [](TShot_Env& env) {
    return Params_Shot(env, [](TParGen_Values& v) {
        v[Select_Device] = QStringLiteral("1");
        v[WiFi_Type] = QStringLiteral("1");
        v[WiFi_SSID] = QStringLiteral("Plant-Floor");
        v[WiFi_PWD] = QStringLiteral("secret");
        v[WiFi_EN_Gateway] = QStringLiteral("1");
    });
});

const TShot_Registration accessPoint("params_wifi_access_point", [](TShot_Env& env) {
    return Params_Shot(env, [](TParGen_Values& v) {
        v[Select_Device] = QStringLiteral("1");
        v[WiFi_Type] = QStringLiteral("0");
        v[WiFi_Secure_Type] = QStringLiteral("2");
        v[WiFi_EN_DHCP] = QStringLiteral("1");
        v[WiFi_SSID] = QStringLiteral("Gateway-AP");
        v[WiFi_PWD] = QStringLiteral("secret");
    });
});

const TShot_Registration tls("params_tls_will", [](TShot_Env& env) {
    return Params_Shot(env, [](TParGen_Values& v) {
        v[MQTT_Server_URL] = QStringLiteral("broker.example.net");
        v[MQTT_WillFlag] = QStringLiteral("1");
        v[TLS_Enable] = QStringLiteral("1");
        v[TLS_En_Server_Auth] = QStringLiteral("1");
        v[TLS_En_Client_Auth] = QStringLiteral("1");
        v[TLS_Server_Auth_Certificate] = QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIB...");
        v[Eth_Conn_DHCP_Cable] = QStringLiteral("1");
    });
});

const TShot_Registration mobile("params_mobile", [](TShot_Env& env) {
    return Params_Shot(env, [](TParGen_Values& v) {
        v[Select_Device] = QStringLiteral("2");
        v[GSM_GPRS_PIN] = QStringLiteral("1234");
        v[GSM_GPRS_APN] = QStringLiteral("internet");
        v[GSM_GPRS_AUTHTYPE] = QStringLiteral("PAP or CHAP");
    });
});

// The window of a variant, its protocol panel showing every row that `edit` turns on.
QWidget* Variant_Shot(TShot_Env& env, const TVariant& variant,
                      const std::function<void(TParGen_Values&)>& edit) {
    Select_Variant(variant.Code());
    auto* w = new TFParGen(env.program, env.platform);
    w->show();
    QApplication::processEvents();
    TParGen_Values v = w->Values();
    edit(v);
    w->Set_Values(v);
    w->Move_GroupBoxs();
    QApplication::processEvents();
    // Grown to its whole content, as far as the screen allows; beyond, the group scrolls.
    const int content = w->CPG->widget()->height();
    w->resize(w->width(), w->height() - w->CPG->viewport()->height() + content);
    QApplication::processEvents();
    w->CPG->verticalScrollBar()->setValue(0);
    Select_Variant(Build_Variant().Code());
    return w;
}

// One shot per variant ("params_variant_KT301" ...), and the second arrangement of the BACnet
// panel.
const bool variant_shots = [] {
    for (const TVariant& variant : All_Variants()) {
        const QByteArray name = "params_variant_" + variant.Code().toLatin1();
        const TVariant* v = &variant;
        TShot_Registration(name.constData(), [v](TShot_Env& env) {
            return Variant_Shot(env, *v, [](TParGen_Values& values) {
                // Every row of the SNMP panel; the DMX count the DMX editor reads.
                values[SNMP_V3] = QStringLiteral("1");
                values[SNMP_Security_Level] = QStringLiteral("2");
                values[DMX_Num_Channels] = QStringLiteral("24");
            });
        });
        if (variant.refresh == TPanel_Refresh::BACnet) {
            TShot_Registration((name + "_mstp").constData(), [v](TShot_Env& env) {
                return Variant_Shot(env, *v, [](TParGen_Values& values) {
                    values[BACnet_Type] = QStringLiteral("1");
                    values[BACnet_Desc_Chars_Limit] = QStringLiteral("1");
                });
            });
        }
    }
    return true;
}();

} // namespace
} // namespace quillon::shots
