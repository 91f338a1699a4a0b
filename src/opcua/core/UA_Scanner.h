#pragma once
// The scan of a server for variables, as one cancellable operation.
//
// From the Objects folder the scan follows hierarchical references forward (Browse, then
// BrowseNext while the server hands out continuation points), visiting every object and
// variable once. For each variable it reads DisplayName, DataType and AccessLevel in batches;
// data types that are no built-in type are followed up their subtype chain to the built-in
// type they derive from. Several requests are in flight at once, so that the server, not
// the round trip, sets the pace.
#include "opcua/core/UA_Client.h"

#include <QObject>

#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quillon::ua {

struct TScan_Variable {
    NodeId node;
    std::string displayName;      // UTF-8
    std::string path;             // browse names from the Objects folder down, joined by "/"
    int dataType = 0;             // data type code: 0 Boolean .. 14 ByteString
    std::uint8_t accessLevel = 0; // bit 0 readable, bit 1 writable
};

struct TScan_Limits {
    std::uint32_t browseBatch = 250;    // nodes per Browse or BrowseNext
    std::uint32_t maxReferences = 1000; // references per node and answer
    std::uint32_t readBatch = 750;      // attributes per Read (three per variable)
    int maxInFlight = 4;                // requests on the way at once
};

// Data type code of a built-in data type id of namespace 0, -1 for a type that has none
// (structures, node ids, abstract types), -2 for a type that has to be followed further.
int Builtin_Type_Code(const NodeId& dataType);

class UA_Scanner : public QObject {
    Q_OBJECT
public:
    explicit UA_Scanner(QObject* parent = nullptr);

    void start(const TConnect_Settings& settings, const TScan_Limits& limits = {});
    // Stops the scan; finished(false) follows with the cancel message.
    void cancel();
    bool running() const { return running_; }

    // After finished(true): the variables found, ordered by path. Variables whose data type
    // has no code are left out.
    const std::vector<TScan_Variable>& variables() const { return result_; }
    // After finished(false): why.
    const QString& error() const { return error_; }

signals:
    void progress(int variablesFound);
    void finished(bool ok);

private:
    struct Browse_Item {
        NodeId node;
        std::string path;
    };
    struct Continuation {
        std::string point;
        std::string path;
    };

    void pump();
    void sendBrowse();
    void sendBrowseNext();
    void sendRead();
    void sendTypeBrowse();
    void takeBrowseResults(const Value& results, const std::vector<std::string>& paths);
    void noteType(const NodeId& dataType);
    void complete();
    void end(bool ok);

    UA_Client client_;
    TScan_Limits limits_;
    bool running_ = false;
    bool closing_ = false;
    int inFlight_ = 0;
    QString error_;

    std::deque<Browse_Item> browseQueue_;
    std::deque<Continuation> continuations_;
    std::deque<std::size_t> readQueue_;
    std::deque<NodeId> typeQueue_;
    std::unordered_set<NodeId, NodeId_Hash> seen_;
    std::vector<TScan_Variable> found_;
    std::vector<NodeId> foundTypes_;                            // DataType of found_[i]; null when unreadable
    std::unordered_map<NodeId, NodeId, NodeId_Hash> superType_; // subtype -> its supertype
    std::unordered_set<NodeId, NodeId_Hash> typeAsked_;
    std::vector<TScan_Variable> result_;
};

} // namespace quillon::ua
