// node-opcua's own client doing what our scan does, for the benchmark: connect (without
// security, or with --security SignAndEncrypt --policy NAME and its certificates in --pki),
// anonymous session, browse from Objects over hierarchical references (BrowseNext
// for continuation points), read DisplayName, DataType and AccessLevel of every variable,
// with the same batch sizes and the same number of requests in flight; then close.
//   node reference_client.js --url URL [--runs N] [--browse-batch N] [--max-refs N]
//                            [--read-batch N] [--in-flight N] [--serve]
//                            [--security None|Sign|SignAndEncrypt --policy NAME --pki DIR]
// Prints one JSON line: {"variables": n, "ms": [time of each run]}. With --serve it makes one
// run for each line on its standard input and prints a line for each.
"use strict";
const {
    OPCUAClient,
    OPCUACertificateManager,
    MessageSecurityMode,
    SecurityPolicy,
    BrowseDirection,
    AttributeIds,
    NodeClass,
    resolveNodeId
} = require("node-opcua");

function option(name, fallback) {
    const i = process.argv.indexOf(name);
    return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

const url = option("--url", null);
const runs = parseInt(option("--runs", "5"), 10);
const browseBatch = parseInt(option("--browse-batch", "250"), 10);
const maxRefs = parseInt(option("--max-refs", "1000"), 10);
const readBatch = parseInt(option("--read-batch", "750"), 10);
const inFlightMax = parseInt(option("--in-flight", "4"), 10);
const securityMode = MessageSecurityMode[option("--security", "None")];
const securityPolicy = SecurityPolicy[option("--policy", "None")];
const pki = option("--pki", null);
const clientCertificateManager = pki
    ? new OPCUACertificateManager({ rootFolder: pki, automaticallyAcceptUnknownCertificate: true })
    : undefined;

const hierarchical = resolveNodeId("HierarchicalReferences");
const resultMask = 2 | 4 | 8; // IsForward, NodeClass, BrowseName

async function scan() {
    const client = OPCUAClient.create({
        securityMode,
        securityPolicy,
        clientCertificateManager,
        endpointMustExist: false,
        connectionStrategy: { maxRetry: 0 }
    });
    await client.connect(url);
    const session = await client.createSession();
    session.requestedMaxReferencesPerNode = maxRefs;

    const seen = new Set(["ns=0;i=85"]);
    const browseQueue = [resolveNodeId("ObjectsFolder")];
    const continuations = [];
    const readQueue = [];
    let variables = 0;
    let inFlight = 0;

    const take = (results) => {
        for (const result of results) {
            if (result.statusCode.isNotGood()) continue;
            if (result.continuationPoint && result.continuationPoint.length) continuations.push(result.continuationPoint);
            for (const ref of result.references || []) {
                if (!ref.isForward || ref.nodeId.serverIndex || ref.nodeId.namespaceUri) continue;
                if (ref.nodeClass !== NodeClass.Object && ref.nodeClass !== NodeClass.Variable) continue;
                const key = ref.nodeId.toString();
                if (seen.has(key)) continue;
                seen.add(key);
                if (ref.nodeClass === NodeClass.Variable) {
                    readQueue.push(ref.nodeId);
                    ++variables;
                }
                browseQueue.push(ref.nodeId);
            }
        }
    };

    await new Promise((resolve, reject) => {
        const pump = () => {
            while (inFlight < inFlightMax) {
                const browsing = browseQueue.length > 0 || continuations.length > 0;
                let request;
                if (continuations.length) {
                    const points = continuations.splice(0, browseBatch);
                    request = session.browseNext(points, false).then(take);
                } else if (readQueue.length * 3 >= readBatch || (!browsing && readQueue.length)) {
                    const nodes = readQueue.splice(0, Math.floor(readBatch / 3));
                    const toRead = [];
                    for (const nodeId of nodes) {
                        toRead.push({ nodeId, attributeId: AttributeIds.DisplayName });
                        toRead.push({ nodeId, attributeId: AttributeIds.DataType });
                        toRead.push({ nodeId, attributeId: AttributeIds.AccessLevel });
                    }
                    request = session.read(toRead);
                } else if (browseQueue.length) {
                    const nodes = browseQueue.splice(0, browseBatch).map((nodeId) => ({
                        nodeId,
                        browseDirection: BrowseDirection.Forward,
                        referenceTypeId: hierarchical,
                        includeSubtypes: true,
                        nodeClassMask: NodeClass.Object | NodeClass.Variable,
                        resultMask
                    }));
                    request = session.browse(nodes).then(take);
                } else {
                    break;
                }
                ++inFlight;
                request.then(() => {
                    --inFlight;
                    pump();
                }, reject);
            }
            if (inFlight === 0 && !browseQueue.length && !continuations.length && !readQueue.length) resolve();
        };
        pump();
    });
    await session.close();
    await client.disconnect();
    return variables;
}

async function main() {
    if (process.argv.includes("--serve")) {
        // One scan for each line read; the benchmark alternates them with its own.
        const readline = require("readline");
        const lines = readline.createInterface({ input: process.stdin });
        for await (const line of lines) {
            if (line.trim() === "quit") break;
            const t0 = process.hrtime.bigint();
            const variables = await scan();
            const ms = Number(process.hrtime.bigint() - t0) / 1e6;
            console.log(JSON.stringify({ variables, ms: [ms] }));
        }
        process.exit(0);
    }
    const ms = [];
    let variables = 0;
    for (let i = 0; i < runs; ++i) {
        const t0 = process.hrtime.bigint();
        variables = await scan();
        ms.push(Number(process.hrtime.bigint() - t0) / 1e6);
    }
    console.log(JSON.stringify({ variables, ms }));
}

main().catch((err) => {
    console.error(err);
    process.exit(1);
});
