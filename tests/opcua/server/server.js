// OPC UA server for the scan tests and the benchmark.
//   node server.js --host 127.x.y.z --pki DIR [--port N] [--bench COUNT] [--max-sessions N]
//                  [--user-cert FILE] [--policies NAME,NAME...]
// Listens on the given loopback address (port 0: a free one) and prints "LISTENING <port>"
// once it accepts connections. Everything the tests look at lies below Objects/Quillon;
// with --bench, Objects/Bench holds COUNT variables in folders of 100.
// Endpoints: None, and Sign and SignAndEncrypt for every policy of --policies (by default all
// that node-opcua knows, the two old ones included). Client certificates are accepted as they
// come; a user certificate login is accepted only with the certificate of --user-cert (DER).
"use strict";
const fs = require("fs");
const path = require("path");
const {
    OPCUAServer,
    OPCUACertificateManager,
    MessageSecurityMode,
    SecurityPolicy,
    DataType,
    VariantArrayType,
    nodesets,
    coerceNodeId
} = require("node-opcua");

function option(name, fallback) {
    const i = process.argv.indexOf(name);
    return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

const host = option("--host", "127.0.0.1");
const port = parseInt(option("--port", "0"), 10);
const pki = option("--pki", null);
const benchCount = parseInt(option("--bench", "0"), 10);
const maxSessions = parseInt(option("--max-sessions", "10"), 10);
const userCert = option("--user-cert", null);
const policies = option("--policies", "Basic128Rsa15,Basic256,Basic256Sha256,Aes128_Sha256_RsaOaep,Aes256_Sha256_RsaPss")
    .split(",")
    .filter((p) => p.length > 0);
if (!pki) {
    console.error("usage: node server.js --host ADDRESS --pki DIR [--port N] [--bench COUNT]");
    process.exit(2);
}

// User name logins: exactly these.
const users = { operator: "Quillon-2024!", viewer: "read only" };

// One variable per data type code, with the value it starts with.
const scalarTypes = [
    ["Boolean", DataType.Boolean, true],
    ["SByte", DataType.SByte, -8],
    ["Byte", DataType.Byte, 200],
    ["Int16", DataType.Int16, -16000],
    ["UInt16", DataType.UInt16, 60000],
    ["Int32", DataType.Int32, -2000000],
    ["UInt32", DataType.UInt32, 4000000000],
    ["Int64", DataType.Int64, [0, 5]],
    ["UInt64", DataType.UInt64, [0, 6]],
    ["Float", DataType.Float, 1.5],
    ["Double", DataType.Double, 2.25],
    ["String", DataType.String, "text"],
    ["DateTime", DataType.DateTime, new Date(Date.UTC(2024, 0, 2, 3, 4, 5))],
    ["Guid", DataType.Guid, "72962B91-FA75-4AE6-8D28-B404DC7DAF63"],
    ["ByteString", DataType.ByteString, Buffer.from([1, 2, 3])]
];

const readWrite = "CurrentRead | CurrentWrite";

function build(addressSpace) {
    const ns = addressSpace.getOwnNamespace();
    // Every variable readable and writable unless it says otherwise.
    const addVariable = (options) =>
        ns.addVariable({ accessLevel: readWrite, userAccessLevel: readWrite, ...options });
    const nsi = ns.index;
    const objects = addressSpace.rootFolder.objects;
    const top = ns.addFolder(objects, { browseName: "Quillon", nodeId: `ns=${nsi};s=Quillon` });

    // Every data type, with string identifiers.
    const types = ns.addFolder(top, { browseName: "Types", nodeId: `ns=${nsi};s=Types` });
    for (const [name, dataType, value] of scalarTypes) {
        addVariable({
            componentOf: types,
            browseName: name,
            nodeId: `ns=${nsi};s=Types.${name}`,
            dataType: name,
            value: { dataType, arrayType: VariantArrayType.Scalar, value }
        });
    }

    // Every identifier form.
    const ids = ns.addFolder(top, { browseName: "Identifiers", nodeId: `ns=${nsi};i=5000` });
    addVariable({
        componentOf: ids, browseName: "Numeric", nodeId: `ns=${nsi};i=4294967295`, dataType: "Int32",
        value: { dataType: DataType.Int32, value: 1 }
    });
    addVariable({
        componentOf: ids, browseName: "Text", nodeId: `ns=${nsi};s=Identifiers/Text with blanks`,
        dataType: "String", value: { dataType: DataType.String, value: "x" }
    });
    addVariable({
        componentOf: ids, browseName: "Guid", nodeId: `ns=${nsi};g=00112233-4455-6677-8899-AABBCCDDEEFF`,
        dataType: "Double", value: { dataType: DataType.Double, value: 3 }
    });
    addVariable({
        componentOf: ids, browseName: "Opaque", nodeId: `ns=${nsi};b=AQID/w==`,
        dataType: "UInt16", value: { dataType: DataType.UInt16, value: 4 }
    });

    // Every access level (the history bits do not count for the scan).
    const access = ns.addFolder(top, { browseName: "Access", nodeId: `ns=${nsi};s=Access` });
    for (const [name, level] of [
        ["ReadOnly", "CurrentRead"],
        ["WriteOnly", "CurrentWrite"],
        ["ReadWrite", "CurrentRead | CurrentWrite"],
        ["HistoryOnly", "HistoryRead"],
        ["ReadHistory", "CurrentRead | HistoryRead"]
    ]) {
        addVariable({
            componentOf: access, browseName: name, nodeId: `ns=${nsi};s=Access.${name}`, dataType: "Int16",
            accessLevel: level, userAccessLevel: level, value: { dataType: DataType.Int16, value: 0 }
        });
    }

    // Arrays, derived types, a type without code, nested folders, a variable below a variable.
    const more = ns.addFolder(top, { browseName: "More", nodeId: `ns=${nsi};s=More` });
    addVariable({
        componentOf: more, browseName: "DoubleArray", nodeId: `ns=${nsi};s=More.DoubleArray`, dataType: "Double",
        valueRank: 1, arrayDimensions: [3],
        value: { dataType: DataType.Double, arrayType: VariantArrayType.Array, value: [1, 2, 3] }
    });
    addVariable({
        componentOf: more, browseName: "Stamp", nodeId: `ns=${nsi};s=More.Stamp`, dataType: "UtcTime",
        value: { dataType: DataType.DateTime, value: new Date() }
    });
    addVariable({
        componentOf: more, browseName: "Period", nodeId: `ns=${nsi};s=More.Period`, dataType: "Duration",
        value: { dataType: DataType.Double, value: 250 }
    });
    addVariable({
        componentOf: more, browseName: "State", nodeId: `ns=${nsi};s=More.State`, dataType: "ServerState",
        value: { dataType: DataType.Int32, value: 0 }
    });
    addVariable({
        componentOf: more, browseName: "Where", nodeId: `ns=${nsi};s=More.Where`, dataType: "NodeId",
        value: { dataType: DataType.NodeId, value: coerceNodeId("ns=0;i=85") }
    });
    const line = ns.addFolder(ns.addFolder(more, { browseName: "Plant", nodeId: `ns=${nsi};s=Plant` }),
                              { browseName: "Line1", nodeId: `ns=${nsi};s=Plant.Line1` });
    const speed = addVariable({
        componentOf: line, browseName: "Speed", nodeId: `ns=${nsi};s=Plant.Line1.Speed`, dataType: "Float",
        displayName: "Line 1 speed", value: { dataType: DataType.Float, value: 12.5 }
    });
    addVariable({
        propertyOf: speed, browseName: "Unit", nodeId: `ns=${nsi};s=Plant.Line1.Speed.Unit`, dataType: "String",
        value: { dataType: DataType.String, value: "rpm" }
    });
    // Long enough that its answers and the read request for it need several chunks.
    addVariable({
        componentOf: more, browseName: "Long", nodeId: `ns=${nsi};s=More.Long.${"x".repeat(70000)}`,
        dataType: "String", displayName: "L".repeat(70000), value: { dataType: DataType.String, value: "y" }
    });
    ns.addFolder(line, { browseName: "Empty", nodeId: `ns=${nsi};s=Plant.Line1.Empty` });
    // A loop: Line1 organizes More again; the scan visits every node once.
    line.addReference({ referenceType: "Organizes", nodeId: more });

    if (benchCount > 0) {
        const bench = ns.addFolder(objects, { browseName: "Bench", nodeId: `ns=${nsi};s=Bench` });
        let folder = null;
        for (let i = 0; i < benchCount; ++i) {
            if (i % 100 === 0) folder = ns.addFolder(bench, { browseName: `F${i / 100}`, nodeId: `ns=${nsi};s=Bench.F${i / 100}` });
            addVariable({
                componentOf: folder, browseName: `V${i}`, nodeId: `ns=${nsi};i=${100000 + i}`, dataType: "Double",
                value: { dataType: DataType.Double, value: i }
            });
        }
    }
}

async function main() {
    const serverCertificateManager = new OPCUACertificateManager({
        rootFolder: path.join(pki, "server"),
        automaticallyAcceptUnknownCertificate: true
    });
    const userCertificateManager = new OPCUACertificateManager({
        rootFolder: path.join(pki, "user"),
        automaticallyAcceptUnknownCertificate: false
    });
    await userCertificateManager.initialize();
    if (userCert) await userCertificateManager.trustCertificate(fs.readFileSync(userCert));
    const server = new OPCUAServer({
        host,
        port,
        serverCertificateManager,
        userCertificateManager,
        securityModes: [MessageSecurityMode.None, MessageSecurityMode.Sign, MessageSecurityMode.SignAndEncrypt],
        securityPolicies: [SecurityPolicy.None, ...policies.map((p) => SecurityPolicy[p])],
        nodeset_filename: [nodesets.standard],
        allowAnonymous: true,
        maxConnectionsPerEndpoint: 100,
        serverCapabilities: { maxSessions },
        userManager: { isValidUser: (user, password) => users[user] === password },
        buildInfo: { productName: "Quillon test server" }
    });
    await server.initialize();
    build(server.engine.addressSpace);
    await server.start();
    console.log(`LISTENING ${server.endpoints[0].port}`);
    const stop = async () => {
        await server.shutdown(0);
        process.exit(0);
    };
    process.on("SIGTERM", stop);
    process.on("SIGINT", stop);
    // The test program closes our standard input when it ends, even when it is killed.
    process.stdin.on("end", stop);
    process.stdin.resume();
}

main().catch((err) => {
    console.error(err);
    process.exit(1);
});
