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
    TNode_Id node;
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
    // The scan's own end, whatever the server hands out: nodes visited at most, levels
    // below the Objects folder followed at most, and BrowseNext rounds of one node in a row
    // that bring no new node before its branch is left.
    std::uint32_t maxNodes = Default_Max_Nodes;
    int maxDepth = 64;
    int maxFruitless = 3;
    std::size_t maxTextBytes = 256u << 20; // paths and names kept, all together
    static constexpr std::uint32_t Default_Max_Nodes = 250'000;
};

// Data type code of a built-in data type id of namespace 0, -1 for a type that has none
// (structures, node ids, abstract types), -2 for a type that has to be followed further.
int Builtin_Type_Code(const TNode_Id& dataType);

class TUA_Scanner : public QObject {
    Q_OBJECT
public:
    explicit TUA_Scanner(QObject* parent = nullptr);

    void Start(const TConnect_Settings& settings, const TScan_Limits& limits = {});
    // Stops the scan; finished(false) follows with the cancel message.
    void Cancel();
    bool Running() const { return m_running; }

    // After finished(true): the variables found, ordered by path. Variables whose data type
    // has no code are left out.
    const std::vector<TScan_Variable>& Variables() const { return m_result; }
    // After finished(false): why.
    const QString& Error() const { return m_error; }
    // After finished(true): empty when the scan went through the whole server, else where a
    // limit stopped it (the variables found until then are kept).
    const QString& Warning() const { return m_warning; }

signals:
    void Progress(int variablesFound);
    void Finished(bool ok);

private:
    // Where a browse result belongs: its node's path, depth and fruitless BrowseNext rounds.
    struct TBranch {
        std::string path;
        int depth = 0;
        int fruitless = 0;
    };
    struct TBrowse_Item {
        TNode_Id node;
        TBranch branch;
    };
    struct TContinuation {
        std::string point;
        TBranch branch;
    };

    void Pump();
    void Send_Browse();
    void Send_Browse_Next();
    void Send_Read();
    void Send_Type_Browse();
    void Take_Browse_Results(const TValue& results, const std::vector<TBranch>& branches);
    void Leave_Branch(const std::string& path);
    void Note_Type(const TNode_Id& dataType);
    void Complete();
    void End(bool ok);

    TUA_Client m_client;
    TScan_Limits m_limits;
    bool m_running = false;
    bool m_closing = false;
    int m_inFlight = 0;
    QString m_error;
    QString m_warning;
    QString m_url;
    std::string m_stoppedAt;     // path where the node limit was reached; empty while not
    int m_branchesLeft = 0;      // branches not followed to their end
    std::string m_firstLeft;     // path of the first of them
    std::size_t m_textBytes = 0; // paths and names kept (found and queued), bounded

    std::deque<TBrowse_Item> m_browseQueue;
    std::deque<TContinuation> m_continuations;
    std::deque<std::size_t> m_readQueue;
    std::deque<TNode_Id> m_typeQueue;
    std::unordered_set<TNode_Id, TNode_Id_Hash> m_seen;
    std::vector<TScan_Variable> m_found;
    std::vector<TNode_Id> m_foundTypes; // DataType of found_[i]; null when unreadable
    std::unordered_map<TNode_Id, TNode_Id, TNode_Id_Hash> m_superType; // subtype -> its supertype
    std::unordered_set<TNode_Id, TNode_Id_Hash> m_typeAsked;
    std::vector<TScan_Variable> m_result;
};

} // namespace quillon::ua
