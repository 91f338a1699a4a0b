// Screenshots of the update dialog in its two layouts.
#include "Shots.h"

#include "lang/core/Text_Table.h"
#include "update/core/Update_Params.h"
#include "update/ui/UBoot.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace quillon::shots {
namespace {

QWidget* Boot(TShot_Env& env, int formType) {
    env.program.Device_IP_Address = QStringLiteral("192.168.2.205");
    auto* d = new TFBoot(env.program, env.platform);
    d->Form_Type = formType;
    d->show();
    return d;
}

const TShot_Registration ethernet("update_ethernet", [](TShot_Env& env) { return Boot(env, 1); });

// With the firmware file in place the remembered option stands.
const TShot_Registration withFirmware("update_ethernet_firmware_present", [](TShot_Env& env) {
    QDir().mkpath(env.program.Dir_Master);
    QFile f(env.program.Dir_Master + QLatin1Char('/') + Firmware_File_Name());
    if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(64, '\x5a'));
    return Boot(env, 1);
});

// Plays an updater that reports piece by piece; `stopAt` pieces are passed on before the
// shot is taken (all of them: the update has ended).
class TPlaying_Starter : public IProgram_Starter {
public:
    QList<QByteArray> pieces;
    TStart_Result Start(const QString&, const QStringList&, int, const QString&) override { return {}; }
    TStart_Result Start_Monitored(const QString&, const QStringList&, int, const QString&,
                                  TStart_Monitor& monitor) override {
        TStart_Result r;
        r.started = true;
        r.finished = true;
        r.exitCode = 0;
        for (const QByteArray& p : pieces) {
            Q_EMIT monitor.Output(p);
            r.output += p;
        }
        return r;
    }
};

const QList<QByteArray> Update_Output = {
    "operation 1/3: bank1.bin (2048 bytes) to 0x07000 on 192.168.2.205\n",
    "progress 12%\n",
    "  written\n",
    "  verified by reading back\n",
    "operation 2/3: bank2.bin (3112 bytes) to 0xA0000 on 192.168.2.205\n",
    "progress 47%\n"};

// A device that answers every echo request at once.
class TAnswering_Echo_Client : public IEcho_Client {
public:
    bool Send_Request(quint32, const QByteArray& data, QString*) override {
        m_bytes = int(data.size());
        return true;
    }
    TEcho_Poll Poll_Reply(int) override { return {TEcho_Status::Answered, m_bytes, {}}; }
    qint64 Tick_Ms() override { return 0; }

private:
    int m_bytes = 0;
};

QWidget* Boot_Update(TShot_Env& env, bool ended) {
    static TAnswering_Echo_Client echo;
    static TPlaying_Starter starter;
    starter.pieces = Update_Output;
    if (ended)
        starter.pieces << "  written\n"
                       << "operation 3/3: bank3.bin (420 bytes) to 0xC0000 on 192.168.2.205\n"
                       << "progress 100%\n"
                       << "  written\n"
                       << "  the device starts its application\n"
                       << "update completed: 3 operation(s)\n";
    env.program.Update_Option = Option_Configuration;
    env.platform.echo = &echo;
    env.platform.starter = &starter;
    auto* d = static_cast<TFBoot*>(Boot(env, 1));
    // The updater itself is not run: the bank files and the updater are not needed.
    QDir().mkpath(env.program.Dir_Project + QStringLiteral("/bin"));
    QFile updater(env.program.Dir_Program + QLatin1Char('/') + Updater_File_Name());
    if (updater.open(QIODevice::WriteOnly)) updater.write("#!/bin/sh\n");
    updater.close();
    updater.setPermissions(updater.permissions() | QFileDevice::ExeOwner);
    QEventLoop loop;
    QObject::connect(d, &TFBoot::Update_Ended, &loop, &QEventLoop::quit);
    d->Btn_UpdateClick();
    if (d->Running()) loop.exec();
    if (!ended) {
        // As it looks while the updater works.
        for (QWidget* w : {static_cast<QWidget*>(d->Btn_Update), d->P_IP_Address, d->P_Options})
            w->setEnabled(false);
        d->L_Progress->setText(QString::fromLatin1(Update_Output[4]).trimmed());
        d->PB_Update->setValue(47);
    }
    return d;
}

const TShot_Registration during("update_during", [](TShot_Env& env) { return Boot_Update(env, false); });
// Cancel pressed: it says at once that the update stops after the current operation.
const TShot_Registration stopping("update_stopping", [](TShot_Env& env) -> QWidget* {
    auto* d = static_cast<TFBoot*>(Boot_Update(env, false));
    d->L_Progress->setText(T(TFBoot::Txt_Update_Stopping));
    d->Btn_Cancel->setEnabled(false);
    return d;
});
const TShot_Registration after("update_after", [](TShot_Env& env) { return Boot_Update(env, true); });
const TShot_Registration serial("update_serial", [](TShot_Env& env) { return Boot(env, 0); });

} // namespace
} // namespace quillon::shots
