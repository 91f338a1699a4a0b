// The variant table: complete, consistent, and what follows the variant the program runs for.
#include "image/core/Project_Check.h"
#include "image/core/Table_Registry.h"
#include "lang/core/Text_Table.h"
#include "params/core/ParGen_Table.h"
#include "shell/core/Program.h"
#include "shell/core/Text_Helpers.h"
#include "update/core/Update_Params.h"
#include "variants/core/Variant.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;

namespace {

// Runs the program for another variant while alive.
struct Variant_Guard {
    // Select_Variant returns false for an unknown code, which fails the expectation. The
    // destructor always switches back to the build's variant, so later tests see the build's
    // values again.
    explicit Variant_Guard(const char* code) { EXPECT_TRUE(Select_Variant(QString::fromLatin1(code))); }
    ~Variant_Guard() { Select_Variant(Build_Variant().Code()); }
};

// The editors that this program has.
bool Editor_Exists(TStep_Editor e) {
    // Four editors exist regardless of tables. Every other editor counts as existing only if
    // Table_Description_For finds a table description for it.
    return e == TStep_Editor::Par_Gen || e == TStep_Editor::OPC_UA_Client_Access ||
           e == TStep_Editor::MQTT_Set_Topic || e == TStep_Editor::Update_Device ||
           Table_Description_For(e) != nullptr;
}

} // namespace

TEST(Variant_Table, HasTheSixteenCodesInOrder) {
    const auto variants = All_Variants();
    ASSERT_EQ(variants.size(), 16u);
    for (std::size_t i = 0; i < variants.size(); ++i) {
        // Codes are padded to two digits: i = 0 gives KT301 and i = 15 gives KT316.
        EXPECT_EQ(variants[i].Code(), QStringLiteral("KT3%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(variants[i].SW_Code(), QStringLiteral("SW") + variants[i].Code());
        EXPECT_EQ(variants[i].Firmware_File_Name(), QStringLiteral("Sim%1.sim").arg(variants[i].Code()));
        // Comparing addresses checks that Find_Variant returns the table's own entry, not a copy.
        EXPECT_EQ(Find_Variant(variants[i].Code()), &variants[i]);
        EXPECT_FALSE(QString::fromLatin1(variants[i].description).isEmpty());
    }
    EXPECT_EQ(Find_Variant(QStringLiteral("KT317")), nullptr);
    // Lookup is case-sensitive, and KT317 lies past the sixteen codes, so both return nullptr.
    EXPECT_EQ(Find_Variant(QStringLiteral("kt313")), nullptr);
    // Counts the occurrences of "KT3" in Variant_Codes(), which must be one per code.
    EXPECT_EQ(Variant_Codes().count(QStringLiteral("KT3")), 16);
}

TEST(Variant_Table, TheMqttVariantIsAsTheDeviceShowsIt) {
    const TVariant* v = Find_Variant(QStringLiteral("KT313"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->SW_Desc(), QStringLiteral("OCP UA Client / MQTT - Converter"));
    EXPECT_EQ(v->Firmware_File_Name(), QStringLiteral("SimKT313.sim"));
    // Compared exactly, including the trailing space, because these strings are meant to match
    // what the device shows.
    EXPECT_EQ(v->Window_Title(), QStringLiteral("Talvora - Configurator SWKT313 - OCP UA Client / MQTT "));
    QString a, b;
    // Returns the number of protocol names and fills both out-parameters.
    EXPECT_EQ(v->Get_Protocol_Names(a, b), 2);
    EXPECT_EQ(a, QStringLiteral("OCP UA Client"));
    EXPECT_EQ(b, QStringLiteral("MQTT"));
    EXPECT_TRUE(v->imageCompiler);
    QStringList buttons;
    for (const TVariant_Step& s : v->steps) {
        buttons << QString::fromLatin1(s.button);
        EXPECT_TRUE(s.available) << s.button;
    }
    EXPECT_EQ(buttons, (QStringList{"Btn_Prm_Gen", "Btn_OPC_UA_Client_Access", "Btn_MQTT_Set_Topic",
                                    "Btn_CreateBin"}));
    EXPECT_EQ(v->Project_Files(), (QStringList{"ParGen.xml", "OPC_UA_Client.xml", "MQTT_Set_Topic.xml"}));
    // Its panels are those the parameter window arranges.
    QStringList panels;
    // The variant's panelOrder must name the same panels, in the same order, as the parameter
    // window's KT313 arrangement.
    for (const pargen::TPanel p : pargen::Panel_Order_KT313())
        panels << QString::fromLatin1(pargen::ParGen_Panel(p).name);
    QStringList table;
    for (const char* p : v->panelOrder) table << QString::fromLatin1(p);
    EXPECT_EQ(table, panels);
}

TEST(Variant_Table, StepsAreConsistent) {
    // One caption and hint per button name across the family, so that a hidden button reads the
    // same whichever variant shows it.
    QHash<QString, QPair<int, int>> texts;
    for (const TVariant& v : All_Variants()) {
        SCOPED_TRACE(v.code);
        ASSERT_GE(v.steps.size(), 3u);
        // Besides the existing note, this also holds for the variant with the most steps.
        EXPECT_LE(1 + v.steps.size(), 8u); // the main window has eight step rows
        EXPECT_STREQ(v.steps.front().button, "Btn_Prm_Gen");
        EXPECT_STREQ(v.steps[1].button, "Btn_OPC_UA_Client_Access");
        EXPECT_STREQ(v.steps.back().button, "Btn_CreateBin");
        // The final Btn_CreateBin step is offered exactly when the variant has the image compiler.
        EXPECT_EQ(v.steps.back().available, v.imageCompiler);
        QSet<QString> buttons;
        for (const TVariant_Step& s : v.steps) {
            SCOPED_TRACE(s.button);
            const QString name = QString::fromLatin1(s.button);
            EXPECT_TRUE(name.startsWith(QStringLiteral("Btn_")));
            // A button name may appear only once within a variant.
            EXPECT_FALSE(buttons.contains(name));
            buttons.insert(name);
            // Texts of the main window's block, a caption in every language.
            EXPECT_GE(s.captionText, 0);
            EXPECT_LT(s.hintText, 58);
            EXPECT_LT(s.captionText, Lang_Texts().Lang_Text_Count());
            EXPECT_FALSE(Step_Caption(s).trimmed().isEmpty());
            // The first variant that uses a button name fixes its caption and hint pair, and every
            // later variant must repeat that pair. Re-inserting the same pair leaves the hash
            // unchanged.
            const auto known = texts.constFind(name);
            if (known != texts.cend()) {
                EXPECT_EQ(*known, qMakePair(s.captionText, s.hintText));
            }
            texts.insert(name, {s.captionText, s.hintText});
            // Only what this program has is offered.
            if (s.available) {
                EXPECT_TRUE(Editor_Exists(s.editor));
            }
            // A null file means the step has no project file, so only steps that name a file are
            // looked up in Project_File_Table.
            if (s.file) {
                bool known_file = false;
                for (const TProject_File_Entry& e : Project_File_Table)
                    known_file |= QLatin1String(e.fileName) == QLatin1String(s.file);
                EXPECT_TRUE(known_file) << s.file;
            }
        }
        EXPECT_TRUE(v.Project_Files().contains(QStringLiteral("ParGen.xml")));
        EXPECT_TRUE(v.Project_Files().contains(QStringLiteral("OPC_UA_Client.xml")));
        // MQTT_Set_Topic.xml belongs to a variant exactly when that variant has the image
        // compiler.
        EXPECT_EQ(v.Project_Files().contains(QStringLiteral("MQTT_Set_Topic.xml")), v.imageCompiler);
        // Only variants whose panels are refreshed by the shared code are held to the four-panel
        // layout, with their own protocol panel in third place.
        if (v.refresh != TPanel_Refresh::Own) {
            ASSERT_EQ(v.panelOrder.size(), 4u);
            EXPECT_STREQ(v.panelOrder[0], "CP_Ethernet_Connection");
            EXPECT_STREQ(v.panelOrder[1], "CP_OPC_UA_Client");
            EXPECT_STREQ(v.panelOrder[2], v.protocolPanel);
            EXPECT_STREQ(v.panelOrder[3], "CP_NTP");
        }
        EXPECT_LT(v.protocolPanelText, Lang_Texts().Lang_Text_Count());
    }
    // Every project file of the family belongs to a step of some variant.
    QSet<QString> files;
    for (const TVariant& v : All_Variants())
        for (const QString& f : v.Project_Files()) files.insert(f);
    // Equal counts show that every entry of Project_File_Table is used by some variant, given that
    // each step's file was already found in the table above.
    EXPECT_EQ(files.size(), static_cast<qsizetype>(std::size(Project_File_Table)));
}

TEST(Variant_Table, CaptionsOfOtherVariantsReadWhileTheTableHoldsFillers) {
    const TVariant* v = Find_Variant(QStringLiteral("KT307"));
    ASSERT_NE(v, nullptr);
    QStringList captions;
    for (const TVariant_Step& s : v->steps) captions << Step_Caption(s);
    // Step_Caption takes these captions from the language texts, so they read correctly even
    // though the table itself holds fillers.
    EXPECT_EQ(captions, (QStringList{"Set Communication", "OPC UA Client Access", "Set PDO Access",
                                     "Set SDO Client", "Set SDO Server", "EDS File", "Update Device UDP"}));
    // A language file's text wins.
    const QString before = T(36);
    // Overriding text 36 changes the caption of Btn_PDO_CANopen, which shows that the caption is
    // read at call time. The old text is put back afterwards so that later tests see the original.
    Lang_Texts().Set_Text(36, QStringLiteral("PDO"));
    EXPECT_EQ(Step_Caption(*v->Find_Step(QStringLiteral("Btn_PDO_CANopen"))), QStringLiteral("PDO"));
    Lang_Texts().Set_Text(36, before);
}

TEST(Variant_Current, IsTheBuildsUnlessAnotherIsChosen) {
    EXPECT_EQ(&Current_Variant(), &Build_Variant());
    // An unknown code is rejected and leaves the current variant unchanged.
    EXPECT_FALSE(Select_Variant(QStringLiteral("KT300")));
    EXPECT_EQ(&Current_Variant(), &Build_Variant());
    {
        Variant_Guard guard("KT316");
        EXPECT_EQ(Current_Variant().Code(), QStringLiteral("KT316"));
        // The global SW_Code, Variant_Code and SW_Desc follow the selected variant, not the
        // build's.
        EXPECT_EQ(QString(SW_Code), QStringLiteral("SWKT316"));
        EXPECT_EQ(QString(Variant_Code), QStringLiteral("KT316"));
        EXPECT_EQ(QString(SW_Desc), QStringLiteral("OPC UA Client / SNMP Agent - Converter"));
        QString a, b;
        Get_Protocol_Names(a, b);
        EXPECT_EQ(b, QStringLiteral("SNMP Agent"));
        EXPECT_EQ(Firmware_File_Name(), QStringLiteral("SimKT316.sim"));
        TUpdate_Request request;
        request.ipAddress = QStringLiteral("127.0.0.1");
        request.dirMaster = QStringLiteral("/q/MASTER");
        // The compiled parameters take their title and firmware file name from the current
        // variant, so the file becomes /q/MASTER/SimKT316.sim.
        const QByteArray xml = Compile_XML_Parameter_New_Boot(request);
        EXPECT_TRUE(xml.contains("<Title>Talvora - SWKT316 Ethernet Update</Title>")) << xml.toStdString();
        EXPECT_TRUE(xml.contains("MASTER/SimKT316.sim</Ope_FileName>")) << xml.toStdString();
    }
    EXPECT_EQ(&Current_Variant(), &Build_Variant());
    EXPECT_EQ(QString(SW_Code), Build_Variant().SW_Code());
}

TEST(Variant_Check, NamesTheFilesItCannotCheckYet) {
    QTemporaryDir project;
    for (const TVariant& v : All_Variants()) {
        SCOPED_TRACE(v.code);
        QStringList warnings;
        // The project folder is empty, so a variant passes with no errors, and the warnings are
        // the only output.
        EXPECT_TRUE(Check_Project(project.path(), &warnings, &v).isEmpty());
        QStringList expected;
        // One warning is expected per project file that Can_Check rejects, in Project_Files order.
        // For a variant listing SDO_Client_CANopen.xml, the warning reads "SDO_Client_CANopen.xml:
        // not yet supported for " followed by the code and ": the file is not checked".
        for (const QString& f : v.Project_Files())
            if (!Can_Check(f))
                expected << f + QStringLiteral(": not yet supported for ") + v.Code() +
                                QStringLiteral(": the file is not checked");
        EXPECT_EQ(warnings, expected);
    }
    for (const char* f : {"ParGen.xml", "OPC_UA_Client.xml", "MQTT_Set_Topic.xml"})
        EXPECT_TRUE(Can_Check(QString::fromLatin1(f)));
    EXPECT_TRUE(Can_Check(QStringLiteral("CAN_Rec_Frames.xml")));
    for (const char* f :
         {"J1939_Rec_Frames.xml", "J1939_Send_Frames.xml", "NMEA_Rec_Frames.xml", "NMEA_Send_Frames.xml",
          "PDO_CANopen.xml", "DMX_Default_Values.xml", "KNX_SetAccess.xml"})
        EXPECT_TRUE(Can_Check(QString::fromLatin1(f)));
    EXPECT_FALSE(Can_Check(QStringLiteral("SDO_Client_CANopen.xml")));
}
