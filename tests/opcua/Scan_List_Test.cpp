// The scan list's rows and records, from browsing records as the contract fills them, and how
// scanned variables are added to a server's list.
#include "opcua/core/OPC_UA_Scan.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

using namespace opcua;

// Each access level must give matching Read and Write ticks and access text in the row that
// Scan_Row builds for it.
TEST(Scan_List, Ticks_And_Access_Text_From_The_Access_Level) {
    struct Case {
        std::uint8_t access;
        const char* read;
        const char* write;
        const char* text;
    };
    // Each case fixes the read tick, write tick and access text expected for one access level.
    // Levels 0 and 3 both give Y/Y and Read/Write. Level 4 gives N/N and level 5 gives Y/N, yet
    // both still show Read/Write, so the ticks and the text are checked separately.
    const Case cases[] = {
        {0, "Y", "Y", "Read/Write"}, {1, "Y", "N", "Read"},       {2, "N", "Y", "Write"},
        {3, "Y", "Y", "Read/Write"}, {4, "N", "N", "Read/Write"}, {5, "Y", "N", "Read/Write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.access));
        // r{} zeroes every other field and leaves the text pointers null, so the row depends on
        // the access level alone.
        opcua_structure r{};
        r.accessLevel = c.access;
        const QStringList row = Scan_Row(r);
        // Every row must have exactly Scan_Column_Count entries. The Scan_ column constants are
        // used minus one as list indices, so they count from one.
        ASSERT_EQ(row.size(), Scan_Column_Count);
        EXPECT_EQ(row[Scan_Read - 1], QLatin1String(c.read));
        EXPECT_EQ(row[Scan_Write - 1], QLatin1String(c.write));
        EXPECT_EQ(row[Scan_Access - 1], QLatin1String(c.text));
    }
}

TEST(Scan_List, Rows_And_Records_For_Every_Identifier_Form) {
    struct Case {
        std::uint16_t type;
        const char* typeText;
        const char* idText;
    };
    // Each case pairs an identifier type code with the type text and id text the row must show.
    // The numeric case uses the largest 32-bit value to prove it is printed unsigned rather than
    // as -1.
    const Case cases[] = {
        {0, "Numeric", "4294967295"},
        {3, "String", "Plant.Line1.Speed"},
        {4, "Guid", "00112233-4455-6677-8899-AABBCCDDEEFF"},
        {5, "ByteString", "AQID/w=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeText);
        opcua_structure r{};
        // Every identifier form is filled in each case, so the row and the record must choose the
        // field by identifierType alone and ignore the others.
        r.nameSpaceIndex = 7;
        r.identifierType = c.type;
        r.numeric = 4294967295u;
        r.stringname = "Plant.Line1.Speed";
        r.guide1 = 0x00112233;
        r.guide2 = 0x4455;
        r.guide3 = 0x6677;
        const std::uint8_t d4[] = {0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
        std::copy(std::begin(d4), std::end(d4), r.guide4);
        r.byteString = "AQID/w==";
        // The display name is given as UTF-8 bytes and expected as the decoded degree sign, so a
        // Latin-1 reading of the bytes would fail.
        r.displayName = "Speed \xC2\xB0"; // UTF-8
        r.dataType = 9;
        r.accessLevel = 3;
        const QStringList row = Scan_Row(r);
        EXPECT_EQ(row[Scan_Display_Name - 1], QStringLiteral("Speed \u00B0"));
        EXPECT_EQ(row[Scan_Node_Type - 1], QLatin1String(c.typeText));
        EXPECT_EQ(row[Scan_Node_ID - 1], QLatin1String(c.idText));
        EXPECT_EQ(row[Scan_Data_Type - 1], QStringLiteral("Float"));
        EXPECT_EQ(row[Scan_Name_Space_Index - 1], QStringLiteral("7"));
        // The record reads back what the row showed; everything else as a new record has it.
        const TOPC_UA_Variable v = Variable_From_Record(r);
        // A default-constructed variable is the baseline for every field that the record does not
        // carry.
        TOPC_UA_Variable fresh;
        EXPECT_TRUE(v.Enable);
        EXPECT_EQ(v.NodeType(), QLatin1String(c.typeText));
        EXPECT_EQ(v.NodeID(), QLatin1String(c.idText));
        EXPECT_EQ(v.VarType(), QStringLiteral("Float"));
        EXPECT_EQ(v.nameSpaceIndex, 7);
        EXPECT_EQ(v.DispalyName, QStringLiteral("Speed \u00B0"));
        EXPECT_EQ(v.Time, fresh.Time);
        EXPECT_EQ(v.Position, fresh.Position);
        EXPECT_EQ(v.VarArray, fresh.VarArray);
        EXPECT_EQ(v.OnChange, fresh.OnChange);
        EXPECT_EQ(v.Mnemonic, fresh.Mnemonic);
        // None of the three swap flags may be set by the conversion.
        EXPECT_EQ(v.Swap || v.Swap_Word || v.Swap_All, false);
    }
    // Null texts are empty texts.
    opcua_structure r{};
    // Identifier type 3 comes with a null stringname and a null displayName, and the conversion
    // must give empty texts for them instead of reading through the pointers.
    r.identifierType = 3;
    const TOPC_UA_Variable v = Variable_From_Record(r);
    EXPECT_TRUE(v.DispalyName.isEmpty());
    EXPECT_TRUE(v.NodeID().isEmpty());
}

// Add_Scanned_Variables appends to a list capped at 1024 entries, or empties it first when replace
// is set, and returns how many new variables did not fit. With 1000 old and 25 new, 24 fit, the
// list holds 1024 and 1 is cut. With replace, the old 1000 go first and all 25 fit.
TEST(Scan_List, Adding_Keeps_To_The_Grid_Rows) {
    struct Case {
        int old;
        int fresh;
        bool replace;
        int size;
        int cut;
    };
    const Case cases[] = {
        {0, 10, false, 10, 0},   {1000, 24, false, 1024, 0},  {1000, 25, false, 1024, 1},
        {1000, 25, true, 25, 0}, {0, 2000, false, 1024, 976}, {1024, 3, false, 1024, 3},
        {1024, 0, true, 0, 0},
    };
    // Builds count variables named prefix plus index, so position and order can be read back from
    // the names alone.
    auto named = [](int count, const char* prefix) {
        QList<TOPC_UA_Variable> list;
        for (int i = 0; i < count; ++i) {
            TOPC_UA_Variable v;
            v.DispalyName = QString::fromLatin1(prefix) + QString::number(i);
            list.append(v);
        }
        return list;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.old << "+" << c.fresh << (c.replace ? " replace" : ""));
        QList<TOPC_UA_Variable> list = named(c.old, "old");
        EXPECT_EQ(Add_Scanned_Variables(list, named(c.fresh, "new"), c.replace), c.cut);
        ASSERT_EQ(list.size(), c.size);
        // With replace no old entry survives; otherwise all of them stay in front, in their order.
        const int kept = c.replace ? 0 : c.old;
        if (kept > 0) {
            EXPECT_EQ(list.front().DispalyName, QStringLiteral("old0"));
        }
        // The first of the new ones are those added, in their order.
        if (c.size > kept) {
            // The added ones start at index kept with new0 and end with the last one that fit. For
            // example, 1000 old plus 25 new ends with new23, because new24 is the one cut.
            EXPECT_EQ(list[kept].DispalyName, QStringLiteral("new0"));
            EXPECT_EQ(list.back().DispalyName, QStringLiteral("new") + QString::number(c.size - kept - 1));
        }
    }
}

} // namespace
} // namespace quillon
