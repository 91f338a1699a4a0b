// Screenshots of the CAN receive and transmit frame editors, a few frames filled.
#include "Shots.h"

#include "frames/core/CAN_Frames.h"
#include "shell/ui/TTable_Window.h"

#include <QApplication>

namespace quillon::shots {
namespace {

using namespace frames;

QWidget* Editor(TShot_Env& env, const TTable_Description& description, bool transmit) {
    auto* w = new TTable_Window(env.program, env.platform, description, [&env, &description] {
        return env.program.Dir_Project + QLatin1Char('/') + description.fileName;
    });
    TRow_List rows = description.sections[0].Reset_Rows();
    const char* names[] = {"engine speed", "oil pressure", "coolant temp", "fuel level", "gear", "status"};
    for (int i = 0; i < 6; ++i) {
        QStringList& row = rows[i];
        row[Rec_CobID - 1] = i == 4 ? QStringLiteral("0x18FEF100") : QString::number(0x181 + i);
        row[Rec_Type - 1] = i == 4 ? QStringLiteral("2.0B (29 bits)") : QStringLiteral("2.0A (11 bits)");
        row[Rec_Dimension - 1] = QString::number(i % 3 + 1);
        const int byte1 = transmit ? int(Send_Byte1) : int(Rec_Byte1);
        for (int k = 0; k < 8; ++k)
            row[byte1 - 1 + k] = k <= i % 3 ? QString::number(i * 8 + k) : QStringLiteral("None");
        row[(transmit ? int(Send_Mnemonic) : int(Rec_Mnemonic)) - 1] = QString::fromLatin1(names[i]);
        if (transmit) {
            row[Send_OnChange - 1] = QStringLiteral("Y");
            row[Send_OnCMD - 1] = QStringLiteral("N");
            row[Send_OnTimer - 1] = i < 3 ? QStringLiteral("Y") : QStringLiteral("N");
            row[Send_Time - 1] = i < 3 ? QStringLiteral("100") : QString();
        } else {
            row[Rec_TimeOut - 1] = i < 2 ? QStringLiteral("500") : QStringLiteral("0");
        }
    }
    w->show();
    w->Grid(0).Load_Rows(rows);
    QApplication::processEvents();
    return w;
}

const TShot_Registration receive("can_receive",
                                 [](TShot_Env& env) { return Editor(env, Receive_Description(), false); });
const TShot_Registration transmit("can_transmit",
                                  [](TShot_Env& env) { return Editor(env, Transmit_Description(), true); });

} // namespace
} // namespace quillon::shots
