/*
 * Answers update-protocol datagrams as a device would. Handle decodes each request, checks it
 * against the port, and routes it by type to one handler; every reply copies the request's header
 * with the reply bit set and starts with a status byte. OPEN starts the single session, DATA fills
 * its blocks, COMMIT merges the finished area into m_areas and mirrors the change through store
 * and remove, READ serves bytes from one kept area, and START_APP counts starts. Repeats of any
 * request get the same answer without repeating its effect.
 */
#include "tools/gateway-sim/Gateway_Device.h"

namespace quillon::boot {

QByteArray TGateway_Device::Reply(const THeader& request, TStatus status, const QByteArray& more) const {
    THeader h = request;
    // The reply keeps every header field of the request, session and sequence included, and
    // differs only by the reply bit in the type.
    h.type = quint8(request.type | Reply_Bit);
    QByteArray payload;
    // Every reply payload starts with the status as one byte, followed by any bytes specific to
    // the type.
    payload.append(char(status));
    payload.append(more);
    return Encode(h, payload);
}

QByteArray TGateway_Device::Handle(const QByteArray& datagram, TPort port) {
    THeader h;
    QByteArray payload;
    // Undecodable datagrams and datagrams that are themselves replies get no answer at all.
    if (!Decode(datagram, h, payload) || (h.type & Reply_Bit)) return {};
    // DATA belongs to the data port, everything else to the command port.
    const bool isData = TType(h.type) == TType::Data;
    // With TPort::Any both checks fail, so any type is accepted.
    if ((port == TPort::Command && isData) || (port == TPort::Data && !isData))
        return Reply(h, TStatus::Bad_Request);
    switch (TType(h.type)) {
    case TType::Open:
        return On_Open(h, payload);
    case TType::Data:
        return On_Data(h, payload);
    case TType::Commit:
        return On_Commit(h);
    case TType::Read:
        return On_Read(h, payload);
    case TType::Start_App:
        return On_Start_App(h);
    }
    // A type outside the five handled values falls out of the switch and is refused.
    return Reply(h, TStatus::Bad_Request);
}

QByteArray TGateway_Device::On_Open(const THeader& h, const QByteArray& payload) {
    QByteArray more;
    // Every OPEN reply carries the block size, refused ones included.
    Put_U16(more, Block_Size);
    // A repeated OPEN of the current session keeps the data already received.
    if (m_session && m_session->id == h.session) return Reply(h, TStatus::Ok, more); // repeated
    const auto open = Decode_Open(payload);
    if (!open || open->length == 0) return Reply(h, TStatus::Bad_Request, more);
    // Because start is known to be below Memory_Size, the subtraction cannot wrap. For example,
    // with 1 MiB of memory, start 0xFFF00 and length 0x200 is refused, since 0x200 > 0x100.
    if (open->start >= Memory_Size || open->length > Memory_Size - open->start) {
        Say(QStringLiteral("area %1: %2 bytes do not fit the memory, refused")
                .arg(Address_Text(open->start))
                .arg(open->length));
        return Reply(h, TStatus::Out_Of_Range, more);
    }
    TSession s;
    s.id = h.session;
    s.open = *open;
    s.data = QByteArray(int(open->length), '\0');
    // One flag per block, rounded up: with blocks of 1024 bytes, an area of 2500 bytes gets 3
    // flags.
    s.received.assign((open->length + Block_Size - 1) / Block_Size, false);
    // A new OPEN replaces any earlier session, finished or not.
    m_session = std::move(s);
    Say(QStringLiteral("area %1: receiving %2 bytes%3")
            .arg(Address_Text(open->start))
            .arg(open->length)
            .arg(open->flags & Open_Erase ? QStringLiteral(" (erase requested)") : QString()));
    return Reply(h, TStatus::Ok, more);
}

QByteArray TGateway_Device::On_Data(const THeader& h, const QByteArray& payload) {
    QByteArray more;
    // The reply echoes the offset and the data length before any check, so even a refusal names
    // its block; a payload under 4 bytes echoes only a length of 0.
    if (payload.size() >= 4) Put_U32(more, Get_U32(payload, 0));
    Put_U16(more, quint16(qMax<qsizetype>(0, payload.size() - 4)));
    if (payload.size() < 4) return Reply(h, TStatus::Bad_Request, more);
    if (!m_session || m_session->id != h.session) return Reply(h, TStatus::Unknown_Session, more);
    TSession& s = *m_session;
    const quint32 offset = Get_U32(payload, 0);
    const qsizetype length = payload.size() - 4;
    const quint32 index = offset / Block_Size;
    // Every block but the last must be full: for a 2500-byte area with 1024-byte blocks, offset
    // 2048 expects 452 bytes. An offset past the end makes this negative, but the offset test in
    // the same condition refuses it.
    const qsizetype expected = qMin<qsizetype>(Block_Size, qsizetype(s.open.length) - qsizetype(offset));
    if (offset % Block_Size != 0 || offset >= s.open.length || length != expected)
        return Reply(h, TStatus::Out_Of_Range, more);
    // After commit, DATA is answered Ok but not written, so a late repeat cannot change committed
    // data.
    if (s.committed) return Reply(h, TStatus::Ok, more); // a late repeat
    std::copy(payload.begin() + 4, payload.end(), s.data.begin() + offset);
    // A repeated block overwrites the same bytes, and its flag is simply set again.
    s.received[index] = true;
    return Reply(h, TStatus::Ok, more);
}

TStatus TGateway_Device::Commit_Area(TSession& s) {
    const QString where = Address_Text(s.open.start);
    // Any block still missing makes the commit incomplete.
    for (const bool got : s.received)
        if (!got) return TStatus::Incomplete;
    if (Crc32(s.data) != s.open.crc) {
        Say(QStringLiteral("area %1: CRC wrong, refused").arg(where));
        return TStatus::Crc_Mismatch;
    }
    // The parameter block is checked whenever the area covers any of its bytes: as the memory
    // would hold it after this area, the parts outside the area as they were.
    const quint64 areaEnd = quint64(s.open.start) + s.open.length;
    std::map<quint32, QByteArray> after = With_Area(s.open.start, s.data);
    // The area touches the parameter block when it starts before the block's end and ends after
    // its start.
    if (s.open.start < Bank1_Address + Bank1_Size && areaEnd > Bank1_Address) {
        const QByteArray block = s.open.start == Bank1_Address && s.data.size() != Bank1_Size
                                     ? s.data // an area at the block's address is the whole block
                                     : Memory_Bytes(after, Bank1_Address, Bank1_Size);
        quint32 stored = 0;
        quint32 computed = 0;
        if (!Bank1_Checksum_Ok(block, &stored, &computed)) {
            Say(QStringLiteral("bank 1 checksum wrong (stored 0x%1, computed 0x%2): parameter block refused")
                    .arg(stored, 8, 16, QLatin1Char('0'))
                    .arg(computed, 8, 16, QLatin1Char('0')));
            return TStatus::Bad_Checksum;
        }
        Say(QStringLiteral("bank 1 checksum correct (0x%1)").arg(computed, 8, 16, QLatin1Char('0')));
    }
    QString error;
    for (const auto& [start, bytes] : after) {
        const auto old = m_areas.find(start);
        // Only areas that are new or changed are passed to store.
        if (old != m_areas.end() && old->second == bytes) continue;
        // A failing store returns Store_Failed before m_areas is replaced.
        if (store && !store(start, bytes, &error)) {
            Say(QStringLiteral("area %1: cannot be stored: %2").arg(Address_Text(start), error));
            return TStatus::Store_Failed;
        }
    }
    // Old areas missing from the new memory are the ones this area overlapped, and each one is
    // removed.
    for (const auto& [start, bytes] : m_areas) {
        if (after.count(start) || !remove) continue;
        if (!remove(start, &error)) {
            Say(QStringLiteral("area %1: cannot be removed: %2").arg(Address_Text(start), error));
            return TStatus::Store_Failed;
        }
    }
    // m_areas is replaced only after every store and remove has succeeded.
    m_areas = std::move(after);
    // Writing the check word is what gives a blank device an application that START_APP can start.
    if (s.open.flags & Open_Write_Css) {
        Application_Present = true;
        m_applicationCrc = s.open.crc;
        Say(QStringLiteral("application check word 0x%1 written at %2 (command 0x%3)")
                .arg(s.open.crc, 8, 16, QLatin1Char('0'))
                .arg(Address_Text(s.open.cssAddress))
                .arg(s.open.cssCommand, 2, 16, QLatin1Char('0')));
    }
    Say(QStringLiteral("area %1: stored %2 bytes").arg(where).arg(s.data.size()));
    return TStatus::Ok;
}

std::map<quint32, QByteArray> TGateway_Device::With_Area(quint32 start, const QByteArray& bytes) const {
    // 64-bit ends keep start plus size from wrapping past 32 bits.
    const quint64 end = quint64(start) + quint64(bytes.size());
    std::map<quint32, QByteArray> result;
    for (const auto& [oldStart, old] : m_areas) {
        const quint64 oldEnd = quint64(oldStart) + quint64(old.size());
        // A kept area replaces every area it overlaps, as a whole.
        if (oldEnd <= start || oldStart >= end) result[oldStart] = old;
    }
    // Overlapping old areas were dropped whole: a new area at 0x1800 drops an old one spanning
    // 0x1000 to 0x1FFF, its lower half included. An old area with the same start is replaced here.
    result[start] = bytes;
    return result;
}

QByteArray TGateway_Device::Memory_Bytes(const std::map<quint32, QByteArray>& areas, quint32 start,
                                         int length) {
    QByteArray out(length, '\0'); // memory that no area holds reads as zero
    const quint64 end = quint64(start) + quint64(length);
    for (const auto& [aStart, a] : areas) {
        const quint64 aEnd = quint64(aStart) + quint64(a.size());
        const quint64 from = qMax<quint64>(start, aStart);
        const quint64 to = qMin<quint64>(end, aEnd);
        // Each area copies only its overlap from..to with the requested range; an area outside the
        // range gives from >= to and copies nothing.
        for (quint64 i = from; i < to; ++i) out[qsizetype(i - start)] = a[qsizetype(i - aStart)];
    }
    return out;
}

QByteArray TGateway_Device::On_Commit(const THeader& h) {
    if (!m_session || m_session->id != h.session) return Reply(h, TStatus::Unknown_Session);
    TSession& s = *m_session;
    if (!s.committed) {
        const TStatus status = Commit_Area(s);
        // Incomplete is not remembered, so a COMMIT that arrives after the missing DATA tries
        // again.
        if (status == TStatus::Incomplete) return Reply(h, status); // more data may still come
        s.committed = true;
        // Any other result, failures included, is final for the session: repeats get the same
        // status without a second attempt.
        s.commitStatus = status;
    }
    return Reply(h, s.commitStatus);
}

QByteArray TGateway_Device::On_Read(const THeader& h, const QByteArray& payload) {
    if (payload.size() != 6) return Reply(h, TStatus::Bad_Request);
    const quint32 address = Get_U32(payload, 0);
    const quint16 length = Get_U16(payload, 4);
    QByteArray more;
    Put_U32(more, address);
    // A request can read at most one block.
    if (length == 0 || length > Block_Size) return Reply(h, TStatus::Bad_Request, more);
    for (const auto& [start, bytes] : m_areas) {
        // The range must lie inside a single kept area; a range that spans two adjacent areas or
        // reaches unwritten memory is answered Out_Of_Range.
        if (address >= start && quint64(address) + length <= quint64(start) + quint64(bytes.size())) {
            more.append(bytes.mid(address - start, length));
            return Reply(h, TStatus::Ok, more);
        }
    }
    return Reply(h, TStatus::Out_Of_Range, more);
}

QByteArray TGateway_Device::On_Start_App(const THeader& h) {
    if (!Application_Present) {
        Say(QStringLiteral("no application to start"));
        return Reply(h, TStatus::No_Application);
    }
    // A start counts once per session and sequence pair; the m_starts == 0 test makes the first
    // request count even when both are zero.
    if (h.session != m_lastStartSession || h.sequence != m_lastStartSequence || m_starts == 0) {
        m_lastStartSession = h.session;
        m_lastStartSequence = h.sequence;
        ++m_starts;
        Say(m_applicationCrc ? QStringLiteral("application started (check word 0x%1)")
                                   .arg(*m_applicationCrc, 8, 16, QLatin1Char('0'))
                             : QStringLiteral("application started"));
    }
    return Reply(h, TStatus::Ok);
}

} // namespace quillon::boot
