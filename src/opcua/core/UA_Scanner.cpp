#include "opcua/core/UA_Scanner.h"

#include "lang/core/TextTable.h"
#include "opcua/core/UA_Status.h"
#include "opcua/core/UA_Texts.h"
#include "opcua/core/UA_Types.h"

#include <algorithm>

namespace quillon::ua {

namespace {

constexpr int Max_Type_Chain = 32;                // subtype levels followed at most
constexpr std::uint32_t Last_Builtin = 15;        // ByteString: the table ends here
constexpr std::uint32_t First_Standard_Type = 30; // ids below are built-in or abstract types

Value Browse_Description(const NodeId& node, Browse_Direction direction, std::uint32_t referenceType,
                         bool subtypes, std::uint32_t classMask, std::uint32_t resultMask) {
    Value d = Make(BrowseDescription);
    d[BD_Node] = Value::Node(node);
    d[BD_Direction].i = direction;
    d[BD_Reference_Type] = Value::Node(NodeId::Numeric(0, referenceType));
    d[BD_Include_Subtypes].i = subtypes ? 1 : 0;
    d[BD_Class_Mask].u = classMask;
    d[BD_Result_Mask].u = resultMask;
    return d;
}

Value Read_Value_Id(const NodeId& node, std::uint32_t attribute) {
    Value r = Make(ReadValueId);
    r[RV_Node] = Value::Node(node);
    r[RV_Attribute].u = attribute;
    return r;
}

// The value a read result holds, or null when the read failed or gave nothing.
const Value* Read_Result(const Value& dataValue) {
    if (Is_Bad(static_cast<std::uint32_t>(dataValue.u)) || dataValue.items.empty()) return nullptr;
    const Value& variant = dataValue.items[0];
    if (variant.isArray || variant.items.size() != 1) return nullptr;
    return &variant.items[0];
}

} // namespace

int Builtin_Type_Code(const NodeId& dataType) {
    if (dataType.ns != 0 || dataType.type != Id_Type::Numeric) return -2;
    const std::uint32_t id = dataType.numeric;
    if (id >= 1 && id <= Last_Builtin) return static_cast<int>(id) - 1;
    if (id == id::Enumeration) return 5; // enumerations travel as Int32
    if (id < First_Standard_Type) return -1;
    return -2;
}

UA_Scanner::UA_Scanner(QObject* parent) : QObject(parent) {
    connect(&client_, &UA_Client::opened, this, [this] {
        const NodeId objects = NodeId::Numeric(0, id::Objects_Folder);
        seen_.insert(objects);
        browseQueue_.push_back({objects, "Objects"});
        pump();
    });
    connect(&client_, &UA_Client::failed, this, [this](const QString& message) {
        if (!running_) return;
        if (error_.isEmpty()) error_ = message;
        end(false);
    });
    connect(&client_, &UA_Client::closed, this, [this] {
        if (running_) end(error_.isEmpty());
    });
}

void UA_Scanner::start(const TConnect_Settings& settings, const TScan_Limits& limits) {
    limits_ = limits;
    limits_.readBatch = std::max<std::uint32_t>(3, limits_.readBatch);
    limits_.browseBatch = std::max<std::uint32_t>(1, limits_.browseBatch);
    limits_.maxInFlight = std::max(1, limits_.maxInFlight);
    running_ = true;
    closing_ = false;
    inFlight_ = 0;
    error_.clear();
    browseQueue_.clear();
    continuations_.clear();
    readQueue_.clear();
    typeQueue_.clear();
    seen_.clear();
    found_.clear();
    foundTypes_.clear();
    superType_.clear();
    typeAsked_.clear();
    result_.clear();
    client_.open(settings);
}

void UA_Scanner::cancel() {
    if (!running_ || closing_) return;
    error_ = T(Txt_Scan_Cancelled);
    closing_ = true;
    client_.close();
}

void UA_Scanner::end(bool ok) {
    running_ = false;
    client_.abort();
    emit finished(ok);
}

void UA_Scanner::pump() {
    while (running_ && !closing_ && inFlight_ < limits_.maxInFlight) {
        const bool browsing = !browseQueue_.empty() || !continuations_.empty();
        if (!continuations_.empty()) {
            sendBrowseNext();
        } else if (readQueue_.size() * 3 >= limits_.readBatch || (!browsing && !readQueue_.empty())) {
            sendRead();
        } else if (!browseQueue_.empty()) {
            sendBrowse();
        } else if (!typeQueue_.empty() && inFlight_ == 0) {
            // Types are asked for once everything else has settled, so each is asked once.
            sendTypeBrowse();
        } else {
            break;
        }
    }
    if (running_ && !closing_ && inFlight_ == 0 && browseQueue_.empty() && continuations_.empty() &&
        readQueue_.empty() && typeQueue_.empty())
        complete();
}

void UA_Scanner::sendBrowse() {
    Value request = Make(BrowseRequest);
    request[BRQ_Max_References].u = limits_.maxReferences;
    Value& nodes = request[BRQ_Nodes];
    nodes.isNull = false;
    std::vector<std::string> paths;
    while (!browseQueue_.empty() && nodes.items.size() < limits_.browseBatch) {
        Browse_Item& item = browseQueue_.front();
        nodes.items.push_back(Browse_Description(item.node, Browse_Forward, id::Hierarchical_References, true,
                                                 Class_Object | Class_Variable,
                                                 Result_Is_Forward | Result_Node_Class | Result_Browse_Name));
        paths.push_back(std::move(item.path));
        browseQueue_.pop_front();
    }
    ++inFlight_;
    client_.send(std::move(request), [this, paths = std::move(paths)](Value&& response) {
        --inFlight_;
        takeBrowseResults(response[BRR_Results], paths);
        pump();
    });
}

void UA_Scanner::sendBrowseNext() {
    Value request = Make(BrowseNextRequest);
    Value& points = request[BNQ_Continuation_Points];
    points.isNull = false;
    std::vector<std::string> paths;
    while (!continuations_.empty() && points.items.size() < limits_.browseBatch) {
        points.items.push_back(Value::Text(Kind::ByteString, std::move(continuations_.front().point)));
        paths.push_back(std::move(continuations_.front().path));
        continuations_.pop_front();
    }
    ++inFlight_;
    client_.send(std::move(request), [this, paths = std::move(paths)](Value&& response) {
        --inFlight_;
        takeBrowseResults(response[BRR_Results], paths);
        pump();
    });
}

void UA_Scanner::takeBrowseResults(const Value& results, const std::vector<std::string>& paths) {
    const std::size_t before = found_.size();
    for (std::size_t i = 0; i < results.items.size() && i < paths.size(); ++i) {
        const Value& result = results.items[i];
        if (Is_Bad(static_cast<std::uint32_t>(result[BR_Status].u))) continue;
        if (!result[BR_Continuation].s.empty())
            continuations_.push_back({result[BR_Continuation].s, paths[i]});
        for (const Value& ref : result[BR_References].items) {
            const Value& target = ref[REF_Node];
            // Forward references to nodes of this server only.
            if (ref[REF_Forward].i == 0 || !target.s.empty() || target.u != 0) continue;
            const auto nodeClass = static_cast<std::uint32_t>(ref[REF_Class].i);
            if (nodeClass != Class_Object && nodeClass != Class_Variable) continue;
            if (!seen_.insert(target.node).second) continue;
            std::string path = paths[i] + "/" + ref[REF_Browse_Name].s;
            if (nodeClass == Class_Variable) {
                TScan_Variable v;
                v.node = target.node;
                v.displayName = ref[REF_Browse_Name].s;
                v.path = path;
                readQueue_.push_back(found_.size());
                found_.push_back(std::move(v));
                foundTypes_.emplace_back();
            }
            browseQueue_.push_back({target.node, std::move(path)});
        }
    }
    if (found_.size() != before) emit progress(static_cast<int>(found_.size()));
}

void UA_Scanner::sendRead() {
    Value request = Make(ReadRequest);
    request[RDQ_Timestamps].i = 3; // neither
    Value& nodes = request[RDQ_Nodes];
    nodes.isNull = false;
    std::vector<std::size_t> which;
    while (!readQueue_.empty() && nodes.items.size() + 3 <= limits_.readBatch) {
        const std::size_t index = readQueue_.front();
        readQueue_.pop_front();
        const NodeId& node = found_[index].node;
        nodes.items.push_back(Read_Value_Id(node, Attr_Display_Name));
        nodes.items.push_back(Read_Value_Id(node, Attr_Data_Type));
        nodes.items.push_back(Read_Value_Id(node, Attr_Access_Level));
        which.push_back(index);
    }
    ++inFlight_;
    client_.send(std::move(request), [this, which = std::move(which)](Value&& response) {
        --inFlight_;
        const Value& results = response[RDR_Results];
        for (std::size_t k = 0; k < which.size() && 3 * k + 2 < results.items.size(); ++k) {
            TScan_Variable& v = found_[which[k]];
            if (const Value* name = Read_Result(results.items[3 * k]);
                name && name->kind == Kind::LocalizedText)
                v.displayName = name->s;
            if (const Value* type = Read_Result(results.items[3 * k + 1]);
                type && type->kind == Kind::NodeId) {
                foundTypes_[which[k]] = type->node;
                noteType(type->node);
            }
            if (const Value* level = Read_Result(results.items[3 * k + 2]);
                level && level->kind == Kind::Byte)
                v.accessLevel = static_cast<std::uint8_t>(level->u & 3);
        }
        pump();
    });
}

void UA_Scanner::noteType(const NodeId& dataType) {
    if (Builtin_Type_Code(dataType) != -2 || dataType.isNull()) return;
    if (superType_.count(dataType) || !typeAsked_.insert(dataType).second) return;
    typeQueue_.push_back(dataType);
}

void UA_Scanner::sendTypeBrowse() {
    Value request = Make(BrowseRequest);
    Value& nodes = request[BRQ_Nodes];
    nodes.isNull = false;
    std::vector<NodeId> asked;
    while (!typeQueue_.empty() && nodes.items.size() < limits_.browseBatch) {
        asked.push_back(typeQueue_.front());
        typeQueue_.pop_front();
        nodes.items.push_back(Browse_Description(asked.back(), Browse_Inverse, id::Has_Subtype, false,
                                                 Class_Data_Type, Result_Is_Forward));
    }
    ++inFlight_;
    client_.send(std::move(request), [this, asked = std::move(asked)](Value&& response) {
        --inFlight_;
        const Value& results = response[BRR_Results];
        for (std::size_t i = 0; i < asked.size() && i < results.items.size(); ++i) {
            for (const Value& ref : results.items[i][BR_References].items) {
                if (ref[REF_Forward].i != 0 || !ref[REF_Node].s.empty()) continue;
                superType_[asked[i]] = ref[REF_Node].node;
                noteType(ref[REF_Node].node);
                break;
            }
        }
        pump();
    });
}

void UA_Scanner::complete() {
    result_.clear();
    for (std::size_t i = 0; i < found_.size(); ++i) {
        NodeId type = foundTypes_[i];
        if (type.isNull()) continue;
        int code = Builtin_Type_Code(type);
        for (int step = 0; code == -2 && step < Max_Type_Chain; ++step) {
            auto it = superType_.find(type);
            if (it == superType_.end()) break;
            type = it->second;
            code = Builtin_Type_Code(type);
        }
        if (code < 0) continue;
        found_[i].dataType = code;
        result_.push_back(found_[i]);
    }
    std::stable_sort(result_.begin(), result_.end(),
                     [](const TScan_Variable& a, const TScan_Variable& b) { return a.path < b.path; });
    closing_ = true;
    client_.close();
}

} // namespace quillon::ua
