/*
 * Lists every variable the scan must find below Objects/Quillon on the test server, one
 * Expected_Variable row each, so tests can check the scan result against it. The rows cover each
 * data type, each node id form, several access levels, nested paths and one entry whose id and
 * name are long strings built at startup. Those strings are defined above the table, so they are
 * initialized before the table takes their character pointers.
 */
#pragma once
// What the OPC UA test server offers below Objects/Quillon, as the scan must report it.
#include <iterator>
#include <string>

namespace quillon::test {

// What the test server offers below Objects/Quillon.
struct Expected_Variable {
    // Begins with "ns=1;" in every row below.
    const char* nodeId; // text form with namespace
    // The node id text without its "ns=1;x=" prefix, e.g. "Types.Boolean" from
    // "ns=1;s=Types.Boolean".
    const char* identifier;
    // In the rows below, 0 goes with i= ids, 3 with s=, 4 with g= and 5 with b=.
    int identifierType;
    // The Types rows number these 0 for Boolean through 14 for ByteString, and the other rows
    // reuse those numbers.
    int dataType;
    // The Access rows pair 1 with ReadOnly, 2 with WriteOnly, 3 with ReadWrite and 0 with
    // HistoryOnly.
    int accessLevel;
    const char* displayName;
    // Slash-separated, and a path may run through another variable, as Unit below Speed shows.
    const char* path; // below Objects/Quillon/
};

// The 17 prefix characters plus 70000 give a node id of 70017 characters.
inline const std::string Long_Id_Text = "ns=1;s=More.Long." + std::string(70000, 'x');
inline const std::string Long_Name_Text(70000, 'L');
// Points into the strings above, which are never changed, so the pointers stay valid for the whole
// program.
inline const char* const Long_Id = Long_Id_Text.c_str();
inline const char* const Long_Name = Long_Name_Text.c_str();

// The long row's identifier is Long_Id + 7, which skips the seven characters of "ns=1;s=" and so
// starts at "More.Long.".
inline const Expected_Variable Expected[] = {
    {"ns=1;s=Types.Boolean", "Types.Boolean", 3, 0, 3, "Boolean", "Types/Boolean"},
    {"ns=1;s=Types.SByte", "Types.SByte", 3, 1, 3, "SByte", "Types/SByte"},
    {"ns=1;s=Types.Byte", "Types.Byte", 3, 2, 3, "Byte", "Types/Byte"},
    {"ns=1;s=Types.Int16", "Types.Int16", 3, 3, 3, "Int16", "Types/Int16"},
    {"ns=1;s=Types.UInt16", "Types.UInt16", 3, 4, 3, "UInt16", "Types/UInt16"},
    {"ns=1;s=Types.Int32", "Types.Int32", 3, 5, 3, "Int32", "Types/Int32"},
    {"ns=1;s=Types.UInt32", "Types.UInt32", 3, 6, 3, "UInt32", "Types/UInt32"},
    {"ns=1;s=Types.Int64", "Types.Int64", 3, 7, 3, "Int64", "Types/Int64"},
    {"ns=1;s=Types.UInt64", "Types.UInt64", 3, 8, 3, "UInt64", "Types/UInt64"},
    {"ns=1;s=Types.Float", "Types.Float", 3, 9, 3, "Float", "Types/Float"},
    {"ns=1;s=Types.Double", "Types.Double", 3, 10, 3, "Double", "Types/Double"},
    {"ns=1;s=Types.String", "Types.String", 3, 11, 3, "String", "Types/String"},
    {"ns=1;s=Types.DateTime", "Types.DateTime", 3, 12, 3, "DateTime", "Types/DateTime"},
    {"ns=1;s=Types.Guid", "Types.Guid", 3, 13, 3, "Guid", "Types/Guid"},
    {"ns=1;s=Types.ByteString", "Types.ByteString", 3, 14, 3, "ByteString", "Types/ByteString"},
    {"ns=1;i=4294967295", "4294967295", 0, 5, 3, "Numeric", "Identifiers/Numeric"},
    {"ns=1;s=Identifiers/Text with blanks", "Identifiers/Text with blanks", 3, 11, 3, "Text",
     "Identifiers/Text"},
    {"ns=1;g=00112233-4455-6677-8899-AABBCCDDEEFF", "00112233-4455-6677-8899-AABBCCDDEEFF", 4, 10, 3, "Guid",
     "Identifiers/Guid"},
    {"ns=1;b=AQID/w==", "AQID/w==", 5, 4, 3, "Opaque", "Identifiers/Opaque"},
    {"ns=1;s=Access.ReadOnly", "Access.ReadOnly", 3, 3, 1, "ReadOnly", "Access/ReadOnly"},
    {"ns=1;s=Access.WriteOnly", "Access.WriteOnly", 3, 3, 2, "WriteOnly", "Access/WriteOnly"},
    {"ns=1;s=Access.ReadWrite", "Access.ReadWrite", 3, 3, 3, "ReadWrite", "Access/ReadWrite"},
    {"ns=1;s=Access.HistoryOnly", "Access.HistoryOnly", 3, 3, 0, "HistoryOnly", "Access/HistoryOnly"},
    {"ns=1;s=Access.ReadHistory", "Access.ReadHistory", 3, 3, 1, "ReadHistory", "Access/ReadHistory"},
    {"ns=1;s=More.DoubleArray", "More.DoubleArray", 3, 10, 3, "DoubleArray", "More/DoubleArray"},
    {"ns=1;s=More.Stamp", "More.Stamp", 3, 12, 3, "Stamp", "More/Stamp"},     // UtcTime
    {"ns=1;s=More.Period", "More.Period", 3, 10, 3, "Period", "More/Period"}, // Duration
    {"ns=1;s=More.State", "More.State", 3, 5, 3, "State", "More/State"},      // an enumeration
    {"ns=1;s=Plant.Line1.Speed", "Plant.Line1.Speed", 3, 9, 3, "Line 1 speed", "More/Plant/Line1/Speed"},
    {"ns=1;s=Plant.Line1.Speed.Unit", "Plant.Line1.Speed.Unit", 3, 11, 3, "Unit",
     "More/Plant/Line1/Speed/Unit"},
    // Its node id and display name make the read request and the answers span several chunks.
    {Long_Id, Long_Id + 7, 3, 11, 3, Long_Name, "More/Long"},
};

} // namespace quillon::test
