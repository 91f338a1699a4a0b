/*
 * Turns a project folder into the three bank images and writes them to disk. Compile_Device_Image
 * reads ParGen.xml first, which fills the parameter block and the OPC UA and MQTT settings. It
 * then reads the MQTT topic file and the OPC UA client file, lays out each section, checks that it
 * fits its bank and serialises the three banks. Save_Bank_Files writes the three images under a
 * folder lock and replaces all the old files together.
 */
#include "image/core/Device_Image.h"

#include "image/core/Image_Texts.h"
#include "image/core/MQTT_Section.h"
#include "image/core/OPC_UA_Section.h"
#include "image/core/Par_Gen_Block.h"
#include "lang/core/Text_Table.h"
#include "mqtt/core/MQTT_Set_Topic_File.h"
#include "opcua/core/OPC_UA_Client_File.h"
#include "shell/core/Atomic_File.h"
#include "shell/core/File_Lock.h"

#include <QDir>
#include <QFileInfo>

namespace quillon {
using namespace image;

namespace {

const QString Par_Gen_File = QStringLiteral("ParGen.xml");

// These checks keep the load addresses used by the bank listing equal to the addresses the
// sections are built for.
static_assert(Bank_Files[1].loadAddress == OPC_UA_Section_Address);
static_assert(Bank_Files[2].loadAddress == MQTT_Section_Address);
static_assert(Bank_Files[0].loadAddress == Par_Gen_Load_Address);

} // namespace

bool Compile_Device_Image(const QString& dirProject, TImage_Banks& banks, QString& error) {
    const QDir dir(dirProject);
    TImage_Error stop;
    // Each failing step fills `stop`; the lambda turns it into the error text.
    auto fail = [&]() {
        error = Stop_Message(stop);
        return false;
    };

    TPar_Gen_Block block;
    TOPC_UA_Main opcua;
    TMQTT mqtt;
    Init_Par_Gen_Block(block);
    Init_MQTT(mqtt);
    // Must come first: it also fills `opcua` and `mqtt`, which the later reads extend.
    if (!Read_Par_Gen(dir.filePath(Par_Gen_File), block, opcua, mqtt, stop)) return fail();
    block.Set(PG_OPC_UA_Section_Address, OPC_UA_Section_Address);
    if (!Read_MQTT_Set_Topic(dir.filePath(QString(mqtt_file::File_Name)), mqtt, stop)) return fail();
    // The MQTT layout is checked against bank 3's size before its address goes into the block.
    if (!Section_Fits(Assign_MQTT_Offsets(mqtt), Txt_Bank3_Too_Big, QString(mqtt_file::File_Name), stop))
        return fail();
    block.Set(PG_MQTT_Section_Address, MQTT_Section_Address);
    if (!Read_OPC_UA_Client(dir.filePath(QString(opcua_file::File_Name)), OPC_UA_Section_Address, opcua,
                            stop))
        return fail();
    if (!Section_Fits(Assign_OPC_UA_Addresses(opcua, OPC_UA_Section_Address), Txt_Bank2_Too_Big,
                      QString(opcua_file::File_Name), stop))
        return fail();

    // Banks are built in a local value and moved out only on success, so `banks` is untouched on
    // any failure.
    TImage_Banks built;
    Write_Par_Gen_Block(block, built.bank1);
    Write_MQTT_Section(mqtt, MQTT_Section_Address, built.bank3);
    Write_OPC_UA_Section(opcua, built.bank2);
    banks = std::move(built);
    return true;
}

bool Save_Bank_Files(const QString& binDir, const TImage_Banks& banks, QString& error, bool forUpdate) {
    // A link is never written through, a folder no more than a file: its target may be any
    // folder of the user's.
    const QString folder = QDir::cleanPath(binDir);
    // The path is cleaned first, so a trailing separator does not hide a link.
    if (QFileInfo(folder).isSymLink()) {
        error = T(forUpdate ? Txt_Bank_Not_Written : Txt_Bank_Not_Written_Build)
                    .arg(QDir::toNativeSeparators(folder),
                         T(Txt_Is_Symbolic_Link).arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    if (!QDir().mkpath(binDir)) {
        error = T(forUpdate ? Txt_Folder_Not_Created : Txt_Folder_Not_Created_Build)
                    .arg(QDir::toNativeSeparators(binDir));
        return false;
    }
    // The lock lives until the function returns and covers all three writes.
    TFile_Lock lock(binDir);
    if (!lock.Lock()) {
        error = T(forUpdate ? Txt_Bank_Not_Written : Txt_Bank_Not_Written_Build)
                    .arg(QDir::toNativeSeparators(binDir), lock.Error());
        return false;
    }
    // The order matches Bank_Files: bank1, bank2, bank3.
    const std::array<const QByteArray*, 3> content{&banks.bank1, &banks.bank2, &banks.bank3};
    QList<TFile_Content> files;
    for (std::size_t i = 0; i < Bank_Files.size(); ++i)
        files.append({QDir(binDir).filePath(QString::fromLatin1(Bank_Files[i].fileName)), *content[i]});
    // A device must never get banks of two different builds: the three replace the old ones
    // only once all three are written, and no other build writes into the folder meanwhile.
    QString path;
    QString why;
    if (!Write_Files_Atomic(files, &path, &why)) {
        error = T(forUpdate ? Txt_Bank_Not_Written : Txt_Bank_Not_Written_Build)
                    .arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    return true;
}

} // namespace quillon
