// Screenshots of the DMX default values and KNX access editors, a few rows filled.
#include "Shots.h"

#include "fieldbus/core/CANopen_PDO.h"
#include "fieldbus/core/DMX_Default_Values.h"
#include "fieldbus/core/KNX_Access.h"
#include "shell/ui/TTable_Window.h"

#include <QApplication>

namespace quillon::shots {
namespace {

using namespace fieldbus;

TTable_Window* Window(TShot_Env& env, const TTable_Description& description) {
    return new TTable_Window(env.program, env.platform, description, [&env, &description] {
        return env.program.Dir_Project + QLatin1Char('/') + description.fileName;
    });
}

QWidget* Dmx(TShot_Env& env) {
    TTable_Window* w = Window(env, Dmx_Default_Description());
    w->show();
    w->FormShow();
    const char* names[] = {"dimmer stage left", "dimmer stage right", "red", "green", "blue", "strobe"};
    for (int i = 0; i < 6; ++i) {
        w->Grid(0).Set_Cell(i + 1, Dmx_Default_Value, QString::number(i * 40));
        w->Grid(0).Set_Cell(i + 1, Dmx_Mnemonic, QString::fromLatin1(names[i]));
    }
    QApplication::processEvents();
    return w;
}

QWidget* Knx(TShot_Env& env) {
    TTable_Window* w = Window(env, Knx_Description());
    TRow_List rows = Knx_Description().sections[0].Reset_Rows();
    const char* names[] = {"hall lights", "blinds", "temperature", "valve", "alarm", "scene"};
    for (int i = 0; i < 6; ++i) {
        rows[i] = QStringList{"Y",
                              "1.1.20",
                              QStringLiteral("1/2/%1").arg(i + 1),
                              i % 2 ? "Read" : "Write",
                              "Normal",
                              i == 2 ? "Float16 to Int * 10" : "None",
                              i == 2 ? "0.5" : "",
                              "N",
                              "N",
                              "N",
                              "Y",
                              i == 3 ? "Y" : "N",
                              i == 3 ? "1000" : "",
                              QString::number(i * 2),
                              i == 4 ? "3" : "No",
                              i == 4 ? "1" : "2",
                              "0",
                              names[i]};
    }
    w->show();
    w->Grid(0).Load_Rows(rows);
    QApplication::processEvents();
    return w;
}

QWidget* Pdo(TShot_Env& env) {
    TTable_Window* w = Window(env, Pdo_Description());
    w->show();
    w->FormShow();
    const char* names[] = {"drive status", "speed", "torque", "alarms"};
    for (int i = 0; i < 4; ++i) {
        TGrid& g = w->Grid(0);
        g.Set_Cell(i + 1, Pdo_CobID, QStringLiteral("0x%1").arg(0x181 + i, 3, 16, QLatin1Char('0')));
        g.Set_Cell(i + 1, Pdo_Dimension, QString::number(i + 1));
        for (int k = 0; k <= i; ++k) g.Set_Cell(i + 1, Pdo_Byte1 + k, QString::number(i * 8 + k));
        g.Set_Cell(i + 1, Pdo_Time, QStringLiteral("0"));
        g.Set_Cell(i + 1, Pdo_Rec_Mnemonic, QString::fromLatin1(names[i]));
    }
    QApplication::processEvents();
    return w;
}

const TShot_Registration pdo("pdo_canopen", &Pdo);
const TShot_Registration dmx("dmx_default_values", &Dmx);
const TShot_Registration knx("knx_access", &Knx);

} // namespace
} // namespace quillon::shots
