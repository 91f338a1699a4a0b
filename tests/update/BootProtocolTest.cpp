/*
 * Checks the boot protocol's framing, CRC, address texts and bank 1 checksum directly, then drives
 * a simulated gateway device through whole transfers. Each device test builds datagrams with
 * Encode, passes them to the device's Handle and turns the answer back into a Reply through Parse.
 * A transfer is Open with the area's start, length and CRC, then Data blocks that each carry their
 * byte offset, then Commit. Only a committed area reaches the store callback. The fixture records
 * the device's log lines and stored areas in its own members so the tests can inspect them.
 */
#include "tools/gateway-sim/Gateway_Device.h"
#include "update/core/Boot_Protocol.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::boot;

namespace {

// A decoded answer: the first payload byte is the status and the remaining bytes follow it. The
// status stays Bad_Request when the payload is empty.
struct Reply {
    THeader header;
    TStatus status = TStatus::Bad_Request;
    QByteArray rest;
};

// Fails the running test when the datagram does not decode, and still returns the Reply with its
// default status.
Reply Parse(const QByteArray& datagram) {
    Reply r;
    QByteArray payload;
    EXPECT_TRUE(Decode(datagram, r.header, payload));
    if (!payload.isEmpty()) {
        r.status = TStatus(uchar(payload[0]));
        r.rest = payload.mid(1);
    }
    return r;
}

// Builds a bank 1 image with a correct checksum. Each byte before Bank1_Checksum_Offset gets i*7
// truncated to a byte; for example, byte 40 holds 280 & 0xFF = 0x18. The sum from Bank1_Checksum
// is stored least significant byte first at the offset, and any bytes after those four stay zero.
QByteArray Bank1() {
    QByteArray b(Bank1_Size, '\0');
    for (int i = 0; i < Bank1_Checksum_Offset; ++i) b[i] = char(i * 7);
    const quint32 sum = Bank1_Checksum(b);
    for (int i = 0; i < 4; ++i) b[Bank1_Checksum_Offset + i] = char(sum >> (8 * i));
    return b;
}

class Device_Fixture : public ::testing::Test {
protected:
    TGateway_Device device;
    QStringList log;
    QMap<quint32, QByteArray> stored;
    // Sequence used by Call. It is raised before each request so no two calls share one, because
    // the device counts a start repeated with the same sequence only once.
    quint32 seq = 0;

    void SetUp() override {
        // log and store are the device's callbacks. Here they only record, store always reports
        // success, and a start stored twice keeps its last bytes.
        device.log = [this](const QString& l) { log.append(l); };
        device.store = [this](quint32 start, const QByteArray& b, QString*) {
            stored[start] = b;
            return true;
        };
    }
    // Sends one request of the given type without naming a port, using a fresh sequence, and
    // parses the answer.
    Reply Call(TType type, quint32 session, const QByteArray& payload = {}) {
        return Parse(device.Handle(Encode(THeader{quint8(type), session, ++seq}, payload)));
    }
    Reply Open(quint32 session, quint32 start, const QByteArray& bytes, quint8 flags = 0) {
        TOpen_Request o;
        o.start = start;
        o.length = quint32(bytes.size());
        o.crc = Crc32(bytes);
        o.flags = flags;
        return Call(TType::Open, session, Encode_Open(o));
    }
    // Sends block index of bytes. The payload is the byte offset index * Block_Size as a 32-bit
    // value, followed by at most Block_Size bytes; the last block is shorter. The block index
    // serves as the sequence, so resending a block repeats its sequence.
    Reply Block(quint32 session, const QByteArray& bytes, int index) {
        QByteArray p;
        Put_U32(p, quint32(index * Block_Size));
        p += bytes.mid(index * Block_Size, Block_Size);
        return Parse(device.Handle(Encode(THeader{quint8(TType::Data), session, quint32(index)}, p)));
    }
    // Opens, sends ceil(size / Block_Size) blocks, fails the test on any non-Ok answer before
    // Commit, and returns the Commit status so tests can expect failures there. An empty area
    // sends no blocks.
    TStatus Write(quint32 session, quint32 start, const QByteArray& bytes) {
        EXPECT_EQ(Open(session, start, bytes).status, TStatus::Ok);
        for (int i = 0; i * Block_Size < bytes.size(); ++i)
            EXPECT_EQ(Block(session, bytes, i).status, TStatus::Ok);
        return Call(TType::Commit, session).status;
    }
};

} // namespace

TEST(Boot_Protocol, Header_Round_Trip_And_Foreign_Datagrams) {
    // Type 0x81 and session 0xAABBCCDD check that every bit of the type byte and of the 32-bit
    // session survives the round trip.
    const QByteArray d = Encode(THeader{0x81, 0xAABBCCDD, 42}, QByteArray("xy"));
    EXPECT_EQ(d.size(), Header_Size + 2);
    // The datagram starts with the two bytes "QU", the protocol version 1 and the type byte.
    EXPECT_EQ(d.left(4), QByteArray("QU\x01\x81", 4));
    THeader h;
    QByteArray p;
    ASSERT_TRUE(Decode(d, h, p));
    EXPECT_EQ(h.type, 0x81);
    EXPECT_EQ(h.session, 0xAABBCCDDu);
    EXPECT_EQ(h.sequence, 42u);
    EXPECT_EQ(p, QByteArray("xy"));
    // A two-byte datagram, shorter than the header, is not decoded.
    EXPECT_FALSE(Decode(QByteArray("QU"), h, p));
    QByteArray other = d;
    other[2] = 2; // another protocol version
    EXPECT_FALSE(Decode(other, h, p));
}

TEST(Boot_Protocol, Crc32_And_Address_Texts) {
    // "123456789" is the usual CRC-32 check input, and its check value is 0xCBF43926.
    EXPECT_EQ(Crc32(QByteArray("123456789")), 0xCBF43926u);
    // Addresses are written as 0x followed by five upper-case hex digits, zero-padded.
    EXPECT_EQ(Address_Text(0x7000), QStringLiteral("0x07000"));
    EXPECT_EQ(Address_Text(0xA0000), QStringLiteral("0xA0000"));
    EXPECT_EQ(Address_Text(0x8000), QStringLiteral("0x08000"));
}

TEST(Boot_Protocol, Bank1_Checksum_Is_The_Sum_Of_The_First_2044_Bytes) {
    QByteArray b = Bank1();
    EXPECT_TRUE(Bank1_Checksum_Ok(b));
    // A single changed summed byte makes the stored sum wrong, and a block cut to 2047 bytes is
    // refused.
    b[100] = char(b[100] + 1);
    EXPECT_FALSE(Bank1_Checksum_Ok(b));
    EXPECT_FALSE(Bank1_Checksum_Ok(Bank1().left(2047)));
}

TEST_F(Device_Fixture, Writes_Reads_Back_And_Starts) {
    const QByteArray area = QByteArray(2500, 'a') + QByteArray(100, 'b');
    EXPECT_EQ(Write(7, 0x8000, area), TStatus::Ok);
    EXPECT_EQ(stored.value(0x8000), area);
    QByteArray read;
    // A read request is a 32-bit start address and a 16-bit length; here it asks for the 1024
    // bytes at offset 1024 of the area.
    Put_U32(read, 0x8000 + 1024);
    Put_U16(read, 1024);
    const Reply r = Call(TType::Read, 7, read);
    EXPECT_EQ(r.status, TStatus::Ok);
    // The first four bytes after the status are skipped, and the data follows them.
    EXPECT_EQ(r.rest.mid(4), area.mid(1024, 1024));
    EXPECT_EQ(Call(TType::Start_App, 7).status, TStatus::Ok);
    // The device counts each accepted Start_App.
    EXPECT_EQ(device.Application_Starts(), 1);
}

TEST_F(Device_Fixture, Repeated_Requests_Get_The_Same_Answer) {
    const QByteArray area(1500, 'z');
    // The 1500 bytes need two blocks, as the Incomplete commit below shows.
    ASSERT_EQ(Open(9, 0xC0000, area).status, TStatus::Ok);
    EXPECT_EQ(Open(9, 0xC0000, area).status, TStatus::Ok); // a lost reply, sent again
    EXPECT_EQ(Block(9, area, 0).status, TStatus::Ok);
    // A resent block is accepted again.
    EXPECT_EQ(Block(9, area, 0).status, TStatus::Ok);
    EXPECT_EQ(Call(TType::Commit, 9).status, TStatus::Incomplete); // block 1 still missing
    EXPECT_EQ(Block(9, area, 1).status, TStatus::Ok);
    EXPECT_EQ(Call(TType::Commit, 9).status, TStatus::Ok);
    // A second Commit of a finished session still answers Ok. The map would hold one area either
    // way, since it is keyed by start.
    EXPECT_EQ(Call(TType::Commit, 9).status, TStatus::Ok);
    EXPECT_EQ(stored.size(), 1);
    // A start repeated with the same sequence is one start.
    const QByteArray start = Encode(THeader{quint8(TType::Start_App), 9, 500});
    device.Handle(start);
    device.Handle(start);
    EXPECT_EQ(device.Application_Starts(), 1);
}

TEST_F(Device_Fixture, Bank1_With_A_Wrong_Checksum_Is_Refused) {
    // A correct bank 1 block is accepted, and the device logs its checksum as correct exactly
    // once.
    EXPECT_EQ(Write(1, Bank1_Address, Bank1()), TStatus::Ok);
    EXPECT_TRUE(log.filter(QStringLiteral("bank 1 checksum correct")).size() == 1);
    QByteArray bad = Bank1();
    // Flipping bits in byte 10 changes the sum, so the stored checksum no longer matches.
    bad[10] = char(bad[10] ^ 0x55);
    EXPECT_EQ(Write(2, Bank1_Address, bad), TStatus::Bad_Checksum);
    EXPECT_EQ(stored.value(Bank1_Address), Bank1()); // the good block stays
    EXPECT_FALSE(log.filter(QStringLiteral("bank 1 checksum wrong")).isEmpty());
}

TEST_F(Device_Fixture, Refuses_What_It_Cannot_Take) {
    // 0x200 bytes from 0xFFF00 would end at 0x100100; this area is refused at Open, before any
    // data is sent.
    EXPECT_EQ(Open(3, 0xFFF00, QByteArray(0x200, 'x')).status, TStatus::Out_Of_Range);
    // An Open payload too short to decode is a Bad_Request.
    EXPECT_EQ(Call(TType::Open, 3, QByteArray("short")).status, TStatus::Bad_Request);
    // Session 4 was never opened, so both its data and its commit are refused.
    EXPECT_EQ(Block(4, QByteArray(10, 'x'), 0).status, TStatus::Unknown_Session);
    EXPECT_EQ(Call(TType::Commit, 4).status, TStatus::Unknown_Session);
    const QByteArray area(100, 'q');
    ASSERT_EQ(Open(5, 0x9000, area).status, TStatus::Ok);
    QByteArray p;
    Put_U32(p, 7); // not on a block boundary
    p += "abc";
    EXPECT_EQ(Parse(device.Handle(Encode(THeader{quint8(TType::Data), 5, 0}, p))).status,
              TStatus::Out_Of_Range);
    QByteArray read;
    Put_U32(read, 0x50000);
    Put_U16(read, 16);
    EXPECT_EQ(Call(TType::Read, 5, read).status, TStatus::Out_Of_Range);
    // A datagram that does not decode gets no answer at all, not even a Bad_Request reply.
    EXPECT_TRUE(device.Handle(QByteArray("garbage")).isEmpty());
}

TEST_F(Device_Fixture, Corrupted_Data_Fails_The_Crc) {
    const QByteArray area(600, 'k');
    TOpen_Request o;
    o.start = 0x9000;
    o.length = 600;
    // The CRC in the Open is off by one bit. Open accepts it, and the mismatch only shows at
    // Commit, after all data has arrived.
    o.crc = Crc32(area) ^ 1;
    ASSERT_EQ(Call(TType::Open, 6, Encode_Open(o)).status, TStatus::Ok);
    EXPECT_EQ(Block(6, area, 0).status, TStatus::Ok);
    EXPECT_EQ(Call(TType::Commit, 6).status, TStatus::Crc_Mismatch);
    // A failed commit stores nothing.
    EXPECT_TRUE(stored.isEmpty());
}

TEST_F(Device_Fixture, A_New_Area_Replaces_The_Areas_It_Overlaps) {
    // 3000 bytes from 0x8000 end at 0x8BB8, so the 100 bytes at 0x8800 lie inside them. The older
    // area is dropped whole, not trimmed, leaving one area.
    EXPECT_EQ(Write(1, 0x8000, QByteArray(3000, 'a')), TStatus::Ok);
    EXPECT_EQ(Write(2, 0x8800, QByteArray(100, 'b')), TStatus::Ok);
    EXPECT_EQ(device.Areas().size(), 1u);
    EXPECT_EQ(device.Areas().begin()->first, 0x8800u);
}

// An area that starts below the parameter block and reaches into it is checked like the block
// itself: it used to wipe the block's first bytes unchecked.
TEST_F(Device_Fixture, An_Area_Overlapping_The_Parameter_Block_Is_Checked) {
    ASSERT_EQ(Write(1, Bank1_Address, Bank1()), TStatus::Ok);
    // 200 bytes from 0x06FC0 run to 0x07088, and 64 bytes from 0x077F0 run to 0x07830. Each
    // reaches into the parameter block without holding a correct block there, so each is answered
    // with Bad_Checksum.
    EXPECT_EQ(Write(2, 0x06FC0, QByteArray(200, 'x')), TStatus::Bad_Checksum);
    EXPECT_EQ(stored.value(Bank1_Address), Bank1()) << "the block is kept as it was";
    EXPECT_EQ(Write(3, 0x077F0, QByteArray(64, 'y')), TStatus::Bad_Checksum); // its last bytes
    // An area that holds a correct block at the block's place is kept.
    EXPECT_EQ(Write(4, 0x06C00, QByteArray(1024, 'z') + Bank1()), TStatus::Ok);
}

// The store holds the memory as it is: an area replaced by one that overlaps it leaves the
// store too (it used to stay there beside its replacement).
TEST_F(Device_Fixture, The_Store_Equals_The_Memory_When_Areas_Overlap) {
    // remove is the device's callback for dropping a stored area by its start. Setting it here
    // lets the store follow areas that get replaced.
    device.remove = [this](quint32 start, QString*) {
        stored.remove(start);
        return true;
    };
    // 3000 bytes from 0x20000 reach 0x20BB8, so the area at 0x20100 replaces the first one. The
    // area at 0x30000 overlaps nothing and stays.
    ASSERT_EQ(Write(1, 0x20000, QByteArray(3000, 'a')), TStatus::Ok);
    ASSERT_EQ(Write(2, 0x30000, QByteArray(100, 'x')), TStatus::Ok);
    ASSERT_EQ(Write(3, 0x20100, QByteArray(256, 'b')), TStatus::Ok);
    QMap<quint32, QByteArray> memory;
    // Copies the device's areas into a QMap so they compare directly with the store.
    for (const auto& [start, bytes] : device.Areas()) memory[start] = bytes;
    EXPECT_EQ(stored, memory);
    EXPECT_EQ(stored.keys(), (QList<quint32>{0x20100, 0x30000}));
}

TEST_F(Device_Fixture, Start_Without_An_Application_Answers_No_Application) {
    device.Application_Present = false;
    EXPECT_EQ(Call(TType::Start_App, 1).status, TStatus::No_Application);
    EXPECT_EQ(device.Application_Starts(), 0);
    const QByteArray firmware(3000, 'f');
    // After firmware opened with Open_Write_Css is committed, the start below succeeds even though
    // Application_Present was set false.
    ASSERT_EQ(Open(2, 0x8000, firmware, Open_Write_Css).status, TStatus::Ok);
    for (int i = 0; i * Block_Size < firmware.size(); ++i)
        ASSERT_EQ(Block(2, firmware, i).status, TStatus::Ok);
    ASSERT_EQ(Call(TType::Commit, 2).status, TStatus::Ok);
    EXPECT_EQ(Call(TType::Start_App, 2).status, TStatus::Ok);
    EXPECT_EQ(device.Application_Starts(), 1);
}

TEST_F(Device_Fixture, Each_Port_Takes_Only_Its_Own_Requests) {
    using Port = TGateway_Device::TPort;
    const QByteArray area(100, 'q');
    TOpen_Request o;
    o.start = 0x30000;
    o.length = quint32(area.size());
    o.crc = Crc32(area);
    const QByteArray open = Encode(THeader{quint8(TType::Open), 3, 1}, Encode_Open(o));
    // Open is taken only on the Command port and Data only on the Data port; a request on the
    // wrong port is answered with Bad_Request.
    EXPECT_EQ(Parse(device.Handle(open, Port::Data)).status, TStatus::Bad_Request);
    EXPECT_EQ(Parse(device.Handle(open, Port::Command)).status, TStatus::Ok);
    QByteArray p;
    Put_U32(p, 0);
    p += area;
    const QByteArray data = Encode(THeader{quint8(TType::Data), 3, 0}, p);
    EXPECT_EQ(Parse(device.Handle(data, Port::Command)).status, TStatus::Bad_Request);
    EXPECT_EQ(Parse(device.Handle(data, Port::Data)).status, TStatus::Ok);
    // The same Commit datagram with sequence 2 is refused on the Data port and then answered Ok on
    // the Command port, so the refusal is not replayed for it.
    EXPECT_EQ(Parse(device.Handle(Encode(THeader{quint8(TType::Commit), 3, 2}), Port::Data)).status,
              TStatus::Bad_Request);
    EXPECT_EQ(Parse(device.Handle(Encode(THeader{quint8(TType::Commit), 3, 2}), Port::Command)).status,
              TStatus::Ok);
}
