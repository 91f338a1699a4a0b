// Screenshots of the J1939 and NMEA 2000 receive and transmit frame editors, a few frames filled.
#include "Shots.h"

#include "frames/core/Bus_Frames.h"
#include "shell/ui/TTable_Window.h"

#include <QApplication>

namespace quillon::shots {
namespace {

using namespace frames;

QWidget* Editor(TShot_Env& env, const TTable_Description& description, const QList<QStringList>& filled) {
    auto* w = new TTable_Window(env.program, env.platform, description, [&env, &description] {
        return env.program.Dir_Project + QLatin1Char('/') + description.fileName;
    });
    TRow_List rows = description.sections[0].Reset_Rows();
    for (qsizetype i = 0; i < filled.size(); ++i) rows[i] = filled[i];
    w->show();
    w->Grid(0).Load_Rows(rows);
    QApplication::processEvents();
    return w;
}

const TShot_Registration j1939_receive("j1939_receive", [](TShot_Env& env) {
    return Editor(env, J1939_Receive_Description(),
                  {{"0", "0xF004", "0", "N", "", "", "Y", "N", "1000", "engine speed"},
                   {"0", "0xFEEE", "0", "N", "1", "2", "Y", "N", "1000", "coolant temperature"},
                   {"0", "0xFEE5", "0", "Y", "0", "20", "N", "Y", "5000", "engine hours"},
                   {"1", "0xFECA", "3", "Y", "0", "40", "N", "Y", "10000", "active faults"}});
});
const TShot_Registration j1939_transmit("j1939_transmit", [](TShot_Env& env) {
    return Editor(env, J1939_Transmit_Description(),
                  {{"3", "0", "0xFF00", "128", "8", "N", "Y", "Y", "100", "set point"},
                   {"6", "0", "0xFF01", "128", "8", "Y", "N", "N", "", "status"},
                   {"6", "1", "0x1FF02", "128", "16", "N", "N", "Y", "1000", "counters"}});
});
const TShot_Registration nmea_receive("nmea_receive", [](TShot_Env& env) {
    return Editor(env, NMEA_Receive_Description(),
                  {{"127488", "0", "N", "N", "", "", "Y", "engine rapid"},
                   {"127489", "0", "N", "Y", "0", "26", "Y", "engine dynamic"},
                   {"127505", "1", "N", "Y", "0", "8", "N", "fluid level"},
                   {"126996", "2", "Y", "N", "0", "134", "N", "product information"}});
});
const TShot_Registration nmea_transmit("nmea_transmit", [](TShot_Env& env) {
    return Editor(env, NMEA_Transmit_Description(),
                  {{"2", "127501", "10", "N", "8", "N", "Y", "Y", "1000", "switch status"},
                   {"3", "130312", "10", "Y", "13", "N", "N", "Y", "2000", "temperature"}});
});

} // namespace
} // namespace quillon::shots
