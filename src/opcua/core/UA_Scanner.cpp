/*
 * Walks an OPC UA server's address space breadth-first from the Objects folder and collects its
 * variables with display name, access level and a built-in type code. All traffic goes through
 * Pump, which runs when the client opens and after every response. It sends requests up to
 * maxInFlight, and once nothing is queued or in flight it calls Complete, which sorts the result
 * and closes the client; the Closed signal then ends the scan through End. m_found and
 * m_foundTypes are parallel by index, and m_readQueue holds those indexes. The limits on nodes,
 * depth, text bytes and fruitless rounds cut the scan short and produce a warning, not a failure.
 */
#include "opcua/core/UA_Scanner.h"

#include "lang/core/Text_Table.h"
#include "opcua/core/UA_Status.h"
#include "opcua/core/UA_Texts.h"
#include "opcua/core/UA_Types.h"

#include <QStringList>

#include <algorithm>

namespace quillon::ua {

namespace {

constexpr int Max_Type_Chain = 32;                // subtype levels followed at most
constexpr std::uint32_t Last_Builtin = 15;        // ByteString: the table ends here
constexpr std::uint32_t First_Standard_Type = 30; // ids below are built-in or abstract types
constexpr std::size_t Max_Name_Bytes = 256;       // of a browse name in a path

// At most `max` bytes of a UTF-8 text, cut between characters.
std::string Clipped(const std::string& text, std::size_t max) {
    if (text.size() <= max) return text;
    // Steps back while the byte at the cut is a UTF-8 continuation byte (10xxxxxx). With max 5 and
    // a two-byte character in bytes 4 and 5, the cut moves to 4.
    std::size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

TValue Browse_Description(const TNode_Id& node, TBrowse_Direction direction, std::uint32_t referenceType,
                          bool subtypes, std::uint32_t classMask, std::uint32_t resultMask) {
    TValue d = Make(BrowseDescription);
    d[BD_Node] = TValue::Node(node);
    d[BD_Direction].i = direction;
    d[BD_Reference_Type] = TValue::Node(TNode_Id::Numeric(0, referenceType));
    d[BD_Include_Subtypes].i = subtypes ? 1 : 0;
    d[BD_Class_Mask].u = classMask;
    d[BD_Result_Mask].u = resultMask;
    return d;
}

TValue Read_Value_Id(const TNode_Id& node, std::uint32_t attribute) {
    TValue r = Make(ReadValueId);
    r[RV_Node] = TValue::Node(node);
    r[RV_Attribute].u = attribute;
    return r;
}

// The value a read result holds, or null when the read failed or gave nothing.
const TValue* Read_Result(const TValue& dataValue) {
    // The status code lies in the DataValue's `u`. Only a scalar Variant holding exactly one value
    // counts, so arrays give null.
    if (Is_Bad(static_cast<std::uint32_t>(dataValue.u)) || dataValue.items.empty()) return nullptr;
    const TValue& variant = dataValue.items[0];
    if (variant.isArray || variant.items.size() != 1) return nullptr;
    return &variant.items[0];
}

} // namespace

// Numeric ids 1 to 15 of namespace 0 map to 0 to 14, so Int32 (id 6) gives 5. The code -1 marks
// other ids below 30, which Complete drops. The code -2 marks every other type, whose supertype
// must be looked up.
int Builtin_Type_Code(const TNode_Id& dataType) {
    if (dataType.ns != 0 || dataType.type != TId_Type::Numeric) return -2;
    const std::uint32_t id = dataType.numeric;
    if (id >= 1 && id <= Last_Builtin) return static_cast<int>(id) - 1;
    if (id == id::Enumeration) return 5; // enumerations travel as Int32
    if (id < First_Standard_Type) return -1;
    return -2;
}

TUA_Scanner::TUA_Scanner(QObject* parent) : QObject(parent) {
    connect(&m_client, &TUA_Client::Opened, this, [this] {
        // The Objects folder starts the scan at depth 0 and is marked seen, so a reference back to
        // it is never followed.
        const TNode_Id objects = TNode_Id::Numeric(0, id::Objects_Folder);
        m_seen.insert(objects);
        m_browseQueue.push_back({objects, {"Objects", 0, 0}});
        Pump();
    });
    connect(&m_client, &TUA_Client::Failed, this, [this](const QString& message) {
        if (!m_running) return;
        if (m_error.isEmpty()) m_error = message;
        End(false);
    });
    connect(&m_client, &TUA_Client::Closed, this, [this] {
        // A close with an error set, which is what Cancel does, ends the scan as failed. A close
        // after Complete ends it as successful.
        if (m_running) End(m_error.isEmpty());
    });
}

void TUA_Scanner::Start(const TConnect_Settings& settings, const TScan_Limits& limits) {
    m_limits = limits;
    // At least three read items per batch are needed, since each variable takes three. The other
    // limits are raised to at least one so that Pump can always make progress.
    m_limits.readBatch = std::max<std::uint32_t>(3, m_limits.readBatch);
    m_limits.browseBatch = std::max<std::uint32_t>(1, m_limits.browseBatch);
    m_limits.maxInFlight = std::max(1, m_limits.maxInFlight);
    m_limits.maxNodes = std::max<std::uint32_t>(1, m_limits.maxNodes);
    m_limits.maxFruitless = std::max(1, m_limits.maxFruitless);
    m_running = true;
    m_closing = false;
    m_inFlight = 0;
    m_error.clear();
    m_warning.clear();
    m_url = settings.url.trimmed();
    m_stoppedAt.clear();
    m_branchesLeft = 0;
    m_textBytes = 0;
    m_firstLeft.clear();
    m_browseQueue.clear();
    m_continuations.clear();
    m_readQueue.clear();
    m_typeQueue.clear();
    m_seen.clear();
    m_found.clear();
    m_foundTypes.clear();
    m_superType.clear();
    m_typeAsked.clear();
    m_result.clear();
    m_client.Open(settings);
}

void TUA_Scanner::Cancel() {
    if (!m_running || m_closing) return;
    m_error = T(Txt_Scan_Cancelled);
    m_closing = true;
    m_client.Close();
}

void TUA_Scanner::End(bool ok) {
    m_running = false;
    // With m_running false, later Failed or Closed signals are ignored, so Finished is emitted
    // once per scan.
    m_client.Abort();
    emit Finished(ok);
}

void TUA_Scanner::Pump() {
    // Continuation points go first. Reads go next, when a full batch is queued (readBatch 30 needs
    // 10 variables) or when browsing is over. Then come browses, and type browses only when
    // nothing is in flight.
    while (m_running && !m_closing && m_inFlight < m_limits.maxInFlight) {
        const bool browsing = !m_browseQueue.empty() || !m_continuations.empty();
        if (!m_continuations.empty()) {
            Send_Browse_Next();
        } else if (m_readQueue.size() * 3 >= m_limits.readBatch || (!browsing && !m_readQueue.empty())) {
            Send_Read();
        } else if (!m_browseQueue.empty()) {
            Send_Browse();
        } else if (!m_typeQueue.empty() && m_inFlight == 0) {
            // Types are asked for once everything else has settled, so each is asked once.
            Send_Type_Browse();
        } else {
            break;
        }
    }
    // The scan is complete when nothing is queued and nothing is in flight. Complete sets
    // m_closing, which keeps this from running twice.
    if (m_running && !m_closing && m_inFlight == 0 && m_browseQueue.empty() && m_continuations.empty() &&
        m_readQueue.empty() && m_typeQueue.empty())
        Complete();
}

void TUA_Scanner::Send_Browse() {
    TValue request = Make(BrowseRequest);
    request[BRQ_Max_References].u = m_limits.maxReferences;
    TValue& nodes = request[BRQ_Nodes];
    nodes.isNull = false;
    std::vector<TBranch> paths;
    // The branches are kept in request order because the response's results pair with them by
    // position.
    while (!m_browseQueue.empty() && nodes.items.size() < m_limits.browseBatch) {
        TBrowse_Item& item = m_browseQueue.front();
        nodes.items.push_back(Browse_Description(item.node, Browse_Forward, id::Hierarchical_References, true,
                                                 Class_Object | Class_Variable,
                                                 Result_Is_Forward | Result_Node_Class | Result_Browse_Name));
        paths.push_back(std::move(item.branch));
        m_browseQueue.pop_front();
    }
    ++m_inFlight;
    m_client.Send(std::move(request), [this, paths = std::move(paths)](TValue&& response) {
        --m_inFlight;
        Take_Browse_Results(response[BRR_Results], paths);
        Pump();
    });
}

void TUA_Scanner::Send_Browse_Next() {
    TValue request = Make(BrowseNextRequest);
    TValue& points = request[BNQ_Continuation_Points];
    points.isNull = false;
    std::vector<TBranch> paths;
    while (!m_continuations.empty() && points.items.size() < m_limits.browseBatch) {
        points.items.push_back(TValue::Text(TKind::ByteString, std::move(m_continuations.front().point)));
        paths.push_back(std::move(m_continuations.front().branch));
        m_continuations.pop_front();
    }
    ++m_inFlight;
    m_client.Send(std::move(request), [this, paths = std::move(paths)](TValue&& response) {
        --m_inFlight;
        Take_Browse_Results(response[BRR_Results], paths);
        Pump();
    });
}

// Counts the branches given up and remembers only the first one's path, for the warning.
void TUA_Scanner::Leave_Branch(const std::string& path) {
    if (m_branchesLeft++ == 0) m_firstLeft = path;
}

void TUA_Scanner::Take_Browse_Results(const TValue& results, const std::vector<TBranch>& branches) {
    const std::size_t before = m_found.size();
    for (std::size_t i = 0; i < results.items.size() && i < branches.size(); ++i) {
        const TValue& result = results.items[i];
        const TBranch& branch = branches[i];
        if (Is_Bad(static_cast<std::uint32_t>(result[BR_Status].u))) continue;
        const std::size_t seenBefore = m_seen.size();
        for (const TValue& ref : result[BR_References].items) {
            // Once the node limit is hit, m_stoppedAt stays set, so this and every later browse
            // result add no node.
            if (!m_stoppedAt.empty()) break;
            const TValue& target = ref[REF_Node];
            // Forward references to nodes of this server only.
            if (ref[REF_Forward].i == 0 || !target.s.empty() || target.u != 0) continue;
            const auto nodeClass = static_cast<std::uint32_t>(ref[REF_Class].i);
            if (nodeClass != Class_Object && nodeClass != Class_Variable) continue;
            if (m_seen.count(target.node)) continue;
            std::string path = branch.path + "/" + Clipped(ref[REF_Browse_Name].s, Max_Name_Bytes);
            // The path is counted twice: a variable keeps it, and its branch in the browse queue
            // keeps it again.
            if (m_textBytes + 2 * path.size() > m_limits.maxTextBytes) {
                // Texts without end (long names, deep trees) end their branch.
                Leave_Branch(path);
                continue;
            }
            // m_seen counts the Objects folder too, so with maxNodes 1 the scan stops at the first
            // new node.
            if (m_seen.size() >= m_limits.maxNodes) {
                // The scan's end: what is queued is still read, nothing more is browsed.
                m_stoppedAt = path;
                m_browseQueue.clear();
                m_continuations.clear();
                break;
            }
            m_seen.insert(target.node);
            if (nodeClass == Class_Variable) {
                TScan_Variable v;
                v.node = target.node;
                v.displayName = Clipped(ref[REF_Browse_Name].s, Max_Name_Bytes);
                v.path = path;
                m_textBytes += v.displayName.size() + path.size();
                m_readQueue.push_back(m_found.size());
                m_found.push_back(std::move(v));
                m_foundTypes.emplace_back();
            }
            // A node at the depth limit is still recorded, and read if it is a variable, but it is
            // not browsed. With maxDepth 3, nodes three levels below the Objects folder get no
            // children.
            if (branch.depth + 1 >= m_limits.maxDepth) {
                Leave_Branch(path);
                continue;
            }
            m_textBytes += path.size();
            m_browseQueue.push_back({target.node, {std::move(path), branch.depth + 1, 0}});
        }
        if (!m_stoppedAt.empty()) break;
        if (!result[BR_Continuation].s.empty()) {
            // A server may hand out continuation points for ever; a node whose rounds bring
            // nothing new several times in a row is left.
            TBranch next = branch;
            // A round that adds no node to m_seen raises the count by one, and a round that adds
            // any resets it to 0.
            next.fruitless = m_seen.size() == seenBefore ? branch.fruitless + 1 : 0;
            if (next.fruitless >= m_limits.maxFruitless)
                Leave_Branch(branch.path);
            else
                m_continuations.push_back({result[BR_Continuation].s, std::move(next)});
        }
    }
    if (m_found.size() != before) emit Progress(static_cast<int>(m_found.size()));
}

void TUA_Scanner::Send_Read() {
    TValue request = Make(ReadRequest);
    request[RDQ_Timestamps].i = 3; // neither
    TValue& nodes = request[RDQ_Nodes];
    nodes.isNull = false;
    std::vector<std::size_t> which;
    // Only whole variables go into a batch. With readBatch 10, three variables fit, which is nine
    // items.
    while (!m_readQueue.empty() && nodes.items.size() + 3 <= m_limits.readBatch) {
        const std::size_t index = m_readQueue.front();
        m_readQueue.pop_front();
        const TNode_Id& node = m_found[index].node;
        nodes.items.push_back(Read_Value_Id(node, Attr_Display_Name));
        nodes.items.push_back(Read_Value_Id(node, Attr_Data_Type));
        nodes.items.push_back(Read_Value_Id(node, Attr_Access_Level));
        which.push_back(index);
    }
    ++m_inFlight;
    m_client.Send(std::move(request), [this, which = std::move(which)](TValue&& response) {
        --m_inFlight;
        const TValue& results = response[RDR_Results];
        // Result 3k is the display name, 3k+1 the data type and 3k+2 the access level of which[k].
        // A short result list leaves the remaining variables as they were.
        for (std::size_t k = 0; k < which.size() && 3 * k + 2 < results.items.size(); ++k) {
            TScan_Variable& v = m_found[which[k]];
            if (const TValue* name = Read_Result(results.items[3 * k]);
                name && name->kind == TKind::LocalizedText) {
                // A display name is kept whole while the texts kept stay within their bound.
                m_textBytes -= v.displayName.size();
                // The browse name's bytes are taken off first, so the bound is checked as if the
                // new name replaced it. A name that does not fit is clipped to 256 bytes, not
                // refused.
                v.displayName = m_textBytes + name->s.size() > m_limits.maxTextBytes
                                    ? Clipped(name->s, Max_Name_Bytes)
                                    : name->s;
                m_textBytes += v.displayName.size();
            }
            if (const TValue* type = Read_Result(results.items[3 * k + 1]);
                type && type->kind == TKind::NodeId) {
                m_foundTypes[which[k]] = type->node;
                Note_Type(type->node);
            }
            // Keeps the low two bits, which are the CurrentRead and CurrentWrite bits of the OPC
            // UA access level.
            if (const TValue* level = Read_Result(results.items[3 * k + 2]);
                level && level->kind == TKind::Byte)
                v.accessLevel = static_cast<std::uint8_t>(level->u & 3);
        }
        Pump();
    });
}

void TUA_Scanner::Note_Type(const TNode_Id& dataType) {
    // Only types that need a supertype lookup are queued, each at most once, because m_typeAsked
    // remembers every type asked for.
    if (Builtin_Type_Code(dataType) != -2 || dataType.Is_Null()) return;
    if (m_superType.count(dataType) || !m_typeAsked.insert(dataType).second) return;
    m_typeQueue.push_back(dataType);
}

void TUA_Scanner::Send_Type_Browse() {
    TValue request = Make(BrowseRequest);
    TValue& nodes = request[BRQ_Nodes];
    nodes.isNull = false;
    std::vector<TNode_Id> asked;
    while (!m_typeQueue.empty() && nodes.items.size() < m_limits.browseBatch) {
        asked.push_back(m_typeQueue.front());
        m_typeQueue.pop_front();
        // Inverse HasSubtype references point from a data type to its supertype.
        nodes.items.push_back(Browse_Description(asked.back(), Browse_Inverse, id::Has_Subtype, false,
                                                 Class_Data_Type, Result_Is_Forward));
    }
    ++m_inFlight;
    m_client.Send(std::move(request), [this, asked = std::move(asked)](TValue&& response) {
        --m_inFlight;
        const TValue& results = response[BRR_Results];
        for (std::size_t i = 0; i < asked.size() && i < results.items.size(); ++i) {
            for (const TValue& ref : results.items[i][BR_References].items) {
                // The first inverse reference without a namespace URI gives the supertype. That
                // supertype is noted in turn, so the chain is walked one level per round.
                if (ref[REF_Forward].i != 0 || !ref[REF_Node].s.empty()) continue;
                m_superType[asked[i]] = ref[REF_Node].node;
                Note_Type(ref[REF_Node].node);
                break;
            }
        }
        Pump();
    });
}

void TUA_Scanner::Complete() {
    m_result.clear();
    for (std::size_t i = 0; i < m_found.size(); ++i) {
        TNode_Id type = m_foundTypes[i];
        if (type.Is_Null()) continue;
        int code = Builtin_Type_Code(type);
        // Climbs the supertypes until a known code appears, for at most 32 steps. A type whose
        // supertype is id 11 of namespace 0 (Double) gets code 10.
        for (int step = 0; code == -2 && step < Max_Type_Chain; ++step) {
            auto it = m_superType.find(type);
            if (it == m_superType.end()) break;
            type = it->second;
            code = Builtin_Type_Code(type);
        }
        // Variables with a null type, a code of -1, or a chain that ends unresolved are left out
        // of the result.
        if (code < 0) continue;
        m_found[i].dataType = code;
        m_result.push_back(m_found[i]);
    }
    std::stable_sort(m_result.begin(), m_result.end(),
                     [](const TScan_Variable& a, const TScan_Variable& b) { return a.path < b.path; });
    QStringList why;
    if (!m_stoppedAt.empty())
        why << T(Txt_Scan_Node_Limit)
                   .arg(QString::number(m_limits.maxNodes), QString::fromStdString(m_stoppedAt));
    if (m_branchesLeft > 0)
        why << T(Txt_Scan_Branches_Left)
                   .arg(QString::number(m_branchesLeft), QString::fromStdString(m_firstLeft),
                        QString::number(m_limits.maxDepth));
    if (!why.isEmpty()) m_warning = T(Txt_Scan_Stopped_Early).arg(m_url, why.join(QStringLiteral("; ")));
    // The Closed signal that follows ends the scan, as successful unless an error was set.
    m_closing = true;
    m_client.Close();
}

} // namespace quillon::ua
