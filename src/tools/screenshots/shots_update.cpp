// Screenshots of the update dialog in its two layouts.
#include "Shots.h"

#include "update/ui/UBoot.h"

namespace quillon::shots {
namespace {

QWidget* Boot(Shot_Env& env, int formType) {
    env.program.Device_IP_Address = QStringLiteral("192.168.2.205");
    auto* d = new TFBoot(env.program, env.platform);
    d->Form_Type = formType;
    d->show();
    return d;
}

const Shot_Registration ethernet("update_ethernet", [](Shot_Env& env) { return Boot(env, 1); });
const Shot_Registration serial("update_serial", [](Shot_Env& env) { return Boot(env, 0); });

} // namespace
} // namespace quillon::shots
