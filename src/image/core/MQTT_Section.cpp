/*
 * Builds the MQTT section of bank 3 from a TMQTT. The topic file's publish and subscribe rows are
 * read into the structure, and Assign_MQTT_Offsets then gives every text and table a
 * section-relative offset by moving one running cursor from the end of the fixed record.
 * Write_MQTT_Section emits the bytes in exactly that order, adding the section address to each
 * offset. The two walks share nothing but the offsets stored in the structure, so any text or
 * table added to one must be added to the other at the same place. Offsets must be assigned before
 * writing; both topic readers do this themselves on success.
 */
#include "image/core/MQTT_Section.h"

#include "image/core/Image_Texts.h"
#include "lang/core/Text_Table.h"
#include "mqtt/core/MQTT_Conversions.h"
#include "mqtt/core/MQTT_Set_Topic_File.h"
#include "mqtt/core/MQTT_Topics.h"
#include "opcua/core/OPC_UA_Conversions.h"
#include "shell/core/Convert.h"
#include "shell/core/Xml.h"

#include <algorithm>

namespace quillon::image {
namespace f = mqtt_file;

namespace {

QString Value(const TXml_Attributes& e, QLatin1String attribute) {
    return e.Value(attribute);
}

// A flag counts as set only when its value, upper-cased, equals the yes check; a missing attribute
// reads as empty and so as no.
bool Is_Yes(const TXml_Attributes& e, QLatin1String attribute) {
    return Ascii_Upper(Value(e, attribute)) == f::Check_Yes;
}

// Attribute reader whose stops name the topic file and the row given by `place`.
struct TRow_Reader : TAttribute_Reader {
    TRow_Reader(const TXml_Attributes& e, const TMessage& place, TImage_Error& error)
        : TAttribute_Reader{e, QString(f::File_Name), place, error} {}

    // A missing or non-numeric attribute gives `def` instead of a stop.
    int Number(QLatin1String attribute, int def) const { return Str_To_Int_Def(Value(e, attribute), def); }
    QString Template() const {
        // An absent attribute gives the default template, but an attribute that is present and
        // empty stays empty.
        return e.Has_Attribute(f::Template) ? Value(e, f::Template) : QString(f::Default_Template);
    }
};

constexpr int Default_Dimension = 4;

// Fills `p` from one publish row; the required attributes are checked first, so on a stop `p` is
// left as it was.
bool Read_Publish(const TXml_Attributes& e, int row, TMQTT_Publish_Data& p, TImage_Error& error) {
    TRow_Reader r{e, Place_Row(true, row), error};
    QString topic, retained, mnemonic;
    std::int32_t qos = 0;
    if (!r.Text(f::Topic, topic) || !r.Text(f::Retained, retained) || !r.Integer(f::QoS, qos) ||
        !r.Text(f::Mnemonic, mnemonic))
        return false;
    // Resets every field, so those the row does not set, such as the input template and source
    // address, are 0 or empty.
    p = TMQTT_Publish_Data{};
    p.Publish_Topic.CString = Remove_CR_LF(topic);
    p.Retained = Ascii_Upper(retained) == f::Check_Yes ? 1 : 0;
    p.QoS = qos;
    if (Is_Yes(e, f::OnChange)) p.Options |= Publish_On_Change;
    if (Is_Yes(e, f::OnTimer)) p.Options |= Publish_On_Timer;
    // The time is read only for timer publishing; a blank or non-numeric time gives 0.
    if (p.Options & Publish_On_Timer)
        p.Timer = static_cast<std::uint32_t>(Str_To_Int_Def(Value(e, f::Time).trimmed(), 0));
    p.Type_Data = static_cast<std::uint16_t>(Str_To_MQTT_Data_Type(Value(e, f::DataType)));
    // A missing dimension gives 4 bytes.
    p.Length = static_cast<std::uint16_t>(r.Number(f::Dimension, Default_Dimension));
    p.Position = static_cast<std::uint32_t>(r.Number(f::Position, 0));
    // Line breaks are removed from the topic and the output template but kept in the mnemonic.
    p.Output_Template = Remove_CR_LF(r.Template());
    p.Description = mnemonic;
    return true;
}

// The topic filter and its QoS go to separate out-parameters because the section stores them in
// tables apart from the subscribe records.
bool Read_Subscribe(const TXml_Attributes& e, int row, TMQTTString& topicFilter, std::int32_t& qos,
                    TMQTT_Subscribe_Data& s, TImage_Error& error) {
    TRow_Reader r{e, Place_Row(false, row), error};
    QString topic;
    if (!r.Text(f::Topic, topic) || !r.Integer(f::QoS, qos)) return false;
    topicFilter = TMQTTString{};
    topicFilter.CString = Remove_CR_LF(topic);
    s = TMQTT_Subscribe_Data{};
    s.Type_SubData = static_cast<std::uint32_t>(Str_To_MQTT_Data_Type(Value(e, f::DataType)));
    s.Length = static_cast<std::uint32_t>(r.Number(f::Dimension, Default_Dimension));
    s.Position = static_cast<std::uint32_t>(r.Number(f::Position, 0));
    // Unlike publish rows, the input template is not passed through Remove_CR_LF.
    s.Input_Template = r.Template(); // line breaks stay
    return true;
}

qint64 Utf8_Size(const QString& text) {
    return text.toUtf8().size();
}

// A text with its own offset field: `empty` when the text is empty.
std::uint32_t Place_Text(const QString& text, qint64& c, std::uint32_t empty) {
    if (text.isEmpty()) return empty;
    const auto at = static_cast<std::uint32_t>(c);
    // Counts UTF-8 bytes, not characters: "é" takes 2 bytes plus the terminator.
    c += Utf8_Size(text) + 1;
    return at;
}

// A text reference: offset 0 and length 0 when the text is empty.
void Place_Ref(TMQTTString& s, qint64& c) {
    if (s.CString.isEmpty()) {
        // The writer keeps an address of 0 as 0 instead of adding the section address, so an empty
        // reference stays 0 in the bank.
        s.Address = 0;
        s.Len = 0;
        return;
    }
    const qint64 bytes = Utf8_Size(s.CString);
    s.Address = static_cast<std::uint32_t>(c);
    s.Len = static_cast<std::int32_t>(bytes);
    c += bytes + 1;
}

// A text with an offset and a length field: the empty-text byte and 0 when empty.
void Place_Counted(const QString& text, qint64& c, std::uint32_t& add, std::uint32_t& len) {
    if (text.isEmpty()) {
        // Unlike Place_Ref, an empty counted text points at the section's empty-text byte, which
        // then gets the section address added like any other offset.
        add = MQTT_Empty_Text_Offset;
        len = 0;
        return;
    }
    const qint64 bytes = Utf8_Size(text);
    add = static_cast<std::uint32_t>(c);
    len = static_cast<std::uint32_t>(bytes);
    c += bytes + 1;
}

} // namespace

void Init_MQTT(TMQTT& mqtt) {
    mqtt = TMQTT{};
    // The tags and version are the only non-zero values set; everything else comes from the
    // value-initialised TMQTT.
    std::copy(std::begin(MQTT_Connect_Tag), std::end(MQTT_Connect_Tag), mqtt.Connect_Data.Struct_ID.begin());
    std::copy(std::begin(MQTT_Will_Tag), std::end(MQTT_Will_Tag), mqtt.Connect_Data.Will.Struct_ID.begin());
    mqtt.Connect_Data.MQTTVersion = MQTT_Protocol_Version;
    mqtt.Connect_Data.Struct_Version = 0;
    mqtt.Connect_Data.Will.Struct_Version = 0;
}

QString Remove_CR_LF(const QString& text) {
    QString result = text;
    // For example, "a\r\nb" becomes "ab"; a lone carriage return or line feed is removed too.
    result.remove(QLatin1Char('\r'));
    result.remove(QLatin1Char('\n'));
    return result;
}

bool Read_MQTT_Set_Topic(const QString& path, TMQTT& mqtt, TImage_Error& error) {
    QByteArray bytes;
    switch (Load_Project_Bytes(path, QString(f::File_Name), bytes, error)) {
    case TLoad_Result::Failed:
        return false;
    case TLoad_Result::Missing:
        // Offsets are still assigned, so the connection and TLS texts get their places even
        // without a topic file.
        Assign_MQTT_Offsets(mqtt);
        return true;
    case TLoad_Result::Loaded:
        break;
    }
    return Read_MQTT_Set_Topic_Bytes(bytes, mqtt, error);
}

bool Read_MQTT_Set_Topic_Bytes(const QByteArray& bytes, TMQTT& mqtt, TImage_Error& error) {
    // The same parse as the topic editor's; the build takes every row of a section, also those
    // after a blank topic, and reads them by its own rules.
    TRow_Document doc;
    // A parse failure is passed on unchanged as the stop.
    if (const auto failure = Parse_Row_Document(bytes, mqtt::File_Format(), doc)) {
        error = *failure;
        return false;
    }
    // Reports a whole missing section as a missing element of the topic file.
    auto missing = [&error](QLatin1String element) {
        error =
            Image_Failure(QString(f::File_Name), Place_Element(element), {}, TMessage(Txt_Element_Missing));
        return false;
    };

    const TRow_Document::TSection& publish = doc.sections[mqtt::Publish];
    // The publish section is checked and read before the subscribe section, so a file missing both
    // reports publish.
    if (!publish.present) return missing(f::Publish);
    QList<TMQTT_Publish_Data> pubs;
    pubs.reserve(publish.rows.size());
    for (qsizetype i = 0; i < publish.rows.size(); ++i) {
        TMQTT_Publish_Data p;
        // Row numbers in stops are 1-based positions within the section.
        if (!Read_Publish(publish.rows[i], static_cast<int>(i + 1), p, error)) return false;
        pubs.append(p);
    }

    const TRow_Document::TSection& subscribe = doc.sections[mqtt::Subscribe];
    if (!subscribe.present) return missing(f::Subscribe);
    QList<TMQTTString> topics;
    QList<std::int32_t> qos;
    QList<TMQTT_Subscribe_Data> subs;
    for (qsizetype i = 0; i < subscribe.rows.size(); ++i) {
        TMQTTString topic;
        std::int32_t q = 0;
        TMQTT_Subscribe_Data s;
        if (!Read_Subscribe(subscribe.rows[i], static_cast<int>(i + 1), topic, q, s, error)) return false;
        topics.append(topic);
        qos.append(q);
        subs.append(s);
    }

    // The lists are built locally and stored only after every row has been read, so a stop on any
    // row leaves `mqtt` unchanged.
    mqtt.Publish_Data = pubs;
    mqtt.Publish_Topic_Count = static_cast<std::int32_t>(pubs.size());
    mqtt.Topic_Filters = topics;
    mqtt.Topic_Filter_QoS = qos;
    mqtt.Subscribe_Data = subs;
    mqtt.Topic_Filter_Count = static_cast<std::int32_t>(subs.size());
    Assign_MQTT_Offsets(mqtt);
    return true;
}

qint64 Assign_MQTT_Offsets(TMQTT& m) {
    const std::uint32_t empty = MQTT_Empty_Text_Offset;
    // The cursor starts after the fixed record; every offset is relative to the section start.
    qint64 c = MQTT_Fixed_Size;
    // The order of these placements must match the order of text_z calls in Write_MQTT_Section, or
    // the stored offsets point at the wrong texts.
    m.Server_Address_Add = Place_Text(m.Server_Address, c, empty);
    TMQTTPacket_ConnectData& cd = m.Connect_Data;
    for (TMQTTString* s :
         {&cd.ClientID, &cd.Will.TopicName, &cd.Will.WillMessage, &cd.Username, &cd.Password})
        Place_Ref(*s, c);
    Place_Counted(m.TLS_Server_Cert, c, m.TLS_Server_Cert_Add, m.TLS_Server_Cert_Len);
    Place_Counted(m.TLS_Client_Cert, c, m.TLS_Client_Cert_Add, m.TLS_Client_Cert_Len);
    Place_Counted(m.TLS_Client_Key, c, m.TLS_Client_Key_Add, m.TLS_Client_Key_Len);
    m.TLS_Client_Key_Add_Pass = Place_Text(m.TLS_Client_Key_Pass, c, empty);
    m.NTP_Server_Address_Add = Place_Text(m.NTP_Server_Address, c, empty);

    const qint64 subCount = m.Subscribe_Data.size();
    // The counts are re-derived from the lists, so they stay right even when the lists were
    // changed after reading.
    m.Topic_Filter_Count = static_cast<std::int32_t>(subCount);
    if (subCount > 0) {
        // Subscribe layout: all references, then the filter texts, then the QoS table, then the
        // records, then their templates. The references are reserved before the texts are placed,
        // so the first filter text lands right after the last reference.
        m.Topic_Filters_Add = static_cast<std::uint32_t>(c);
        c += MQTT_String_Ref_Size * subCount;
        for (TMQTTString& t : m.Topic_Filters) Place_Ref(t, c);
        m.Topic_Filter_QoS_Add = static_cast<std::uint32_t>(c);
        c += MQTT_QoS_Size * subCount;
        m.Subscribe_Data_Add = static_cast<std::uint32_t>(c);
        c += MQTT_Subscribe_Size * subCount;
        // Both templates are placed for each record in turn, input then output, as the writer
        // emits them.
        for (TMQTT_Subscribe_Data& s : m.Subscribe_Data) {
            s.Input_Template_Add = Place_Text(s.Input_Template, c, empty);
            s.Output_Template_Add = Place_Text(s.Output_Template, c, empty);
        }
    } else {
        // With no subscription the table addresses are 0. The writer still adds the section
        // address to them through abs.
        m.Topic_Filters_Add = 0;
        m.Topic_Filter_QoS_Add = 0;
        m.Subscribe_Data_Add = 0;
    }

    const qint64 pubCount = m.Publish_Data.size();
    m.Publish_Topic_Count = static_cast<std::int32_t>(pubCount);
    if (pubCount > 0) {
        m.Publish_Data_Add = static_cast<std::uint32_t>(c);
        c += MQTT_Publish_Size * pubCount;
        // For each publish record the four texts are placed in turn, in the same order as the
        // final writer loop.
        for (TMQTT_Publish_Data& p : m.Publish_Data) {
            p.Desc_Add = Place_Text(p.Description, c, empty);
            Place_Ref(p.Publish_Topic, c);
            p.Input_Template_Add = Place_Text(p.Input_Template, c, empty);
            p.Output_Template_Add = Place_Text(p.Output_Template, c, empty);
        }
    } else {
        m.Publish_Data_Add = 0;
    }
    // The cursor now equals the section length, which Write_MQTT_Section should return as its byte
    // count.
    return c;
}

void Write_MQTT_String_Ref(TBank_Writer& w, qsizetype record, const TField_Desc& field,
                           const TMQTTString& text, std::uint32_t section) {
    // The sum is cut to 32 bits before widening, so an address past 4 GiB wraps around.
    const std::uint64_t address = text.Address == 0 ? 0 : std::uint32_t(section + text.Address);
    w.Set_Part(record, field, MQTT_Ref_Address, 4, address);
    w.Set_Part(record, field, MQTT_Ref_Length, 4, static_cast<std::uint32_t>(text.Len));
    w.Set_Part(record, field, MQTT_Ref_Address_Again, 4, address);
}

void Write_UTF8_Z(TBank_Writer& w, const QString& text) {
    // An empty text gets no terminator either, which matches the offsets that never advance for
    // it.
    if (text.isEmpty()) return;
    w.Append(text.toUtf8());
    w.Append_Zero();
}

int Write_MQTT_Section(const TMQTT& m, std::uint32_t section, QByteArray& bank) {
    TBank_Writer w(bank);
    // The section address is added to every stored offset, including the empty-text offset and the
    // zero addresses of empty tables.
    auto abs = [section](std::uint32_t offset) -> std::uint64_t { return std::uint32_t(section + offset); };
    auto ref = [&w, section](qsizetype record, const TField_Desc& field, const TMQTTString& text) {
        Write_MQTT_String_Ref(w, record, field, text, section);
    };
    auto tag = [&w](qsizetype record, const TField_Desc& field, const std::array<char, 4>& id) {
        w.Set_Bytes(record, field, id.data(), static_cast<int>(id.size()));
    };
    auto text_z = [&w](const QString& text) { Write_UTF8_Z(w, text); };

    const auto& H = MQTT_Fixed_Fields;
    const TMQTTPacket_ConnectData& cd = m.Connect_Data;
    // The fixed record comes first, at position 0 of the freshly replaced bank.
    const qsizetype h = w.Add_Record(MQTT_Fixed_Size);
    w.Set(h, H[MH_Mode], m.Mode);
    w.Set(h, H[MH_Time_Poll], m.Time_Poll);
    w.Set(h, H[MH_Server_Address_Add], abs(m.Server_Address_Add));
    w.Set(h, H[MH_Server_Port], m.Server_Port);
    tag(h, H[MH_Connect_Struct_ID], cd.Struct_ID);
    w.Set(h, H[MH_Connect_Struct_Version], static_cast<std::uint32_t>(cd.Struct_Version));
    w.Set(h, H[MH_MQTT_Version], cd.MQTTVersion);
    ref(h, H[MH_Client_ID], cd.ClientID);
    w.Set(h, H[MH_Keep_Alive_Interval], cd.KeepAliveInterval);
    w.Set(h, H[MH_Clean_Session], cd.CleanSession);
    w.Set(h, H[MH_Will_Flag], cd.WillFlag);
    tag(h, H[MH_Will_Struct_ID], cd.Will.Struct_ID);
    w.Set(h, H[MH_Will_Struct_Version], static_cast<std::uint32_t>(cd.Will.Struct_Version));
    ref(h, H[MH_Will_Topic_Name], cd.Will.TopicName);
    ref(h, H[MH_Will_Message], cd.Will.WillMessage);
    w.Set(h, H[MH_Will_Retained], cd.Will.Retained);
    w.Set(h, H[MH_Will_QoS], cd.Will.QoS);
    ref(h, H[MH_Username], cd.Username);
    ref(h, H[MH_Password], cd.Password);
    w.Set(h, H[MH_Topic_Filter_Count], static_cast<std::uint32_t>(m.Topic_Filter_Count));
    w.Set(h, H[MH_Topic_Filters_Add], abs(m.Topic_Filters_Add));
    w.Set(h, H[MH_Topic_Filter_QoS_Add], abs(m.Topic_Filter_QoS_Add));
    w.Set(h, H[MH_Subscribe_Data_Add], abs(m.Subscribe_Data_Add));
    w.Set(h, H[MH_Publish_Topic_Count], static_cast<std::uint32_t>(m.Publish_Topic_Count));
    w.Set(h, H[MH_Publish_Data_Add], abs(m.Publish_Data_Add));
    w.Set(h, H[MH_TLS_Flag], m.TLS_Flag);
    w.Set(h, H[MH_TLS_Server_Authentication], m.TLS_Server_Authentication);
    w.Set(h, H[MH_TLS_Server_Cert_Add], abs(m.TLS_Server_Cert_Add));
    w.Set(h, H[MH_TLS_Server_Cert_Len], m.TLS_Server_Cert_Len);
    w.Set(h, H[MH_TLS_Client_Authentication], m.TLS_Client_Authentication);
    w.Set(h, H[MH_TLS_Client_Cert_Add], abs(m.TLS_Client_Cert_Add));
    w.Set(h, H[MH_TLS_Client_Cert_Len], m.TLS_Client_Cert_Len);
    w.Set(h, H[MH_TLS_Client_Key_Add], abs(m.TLS_Client_Key_Add));
    w.Set(h, H[MH_TLS_Client_Key_Len], m.TLS_Client_Key_Len);
    w.Set(h, H[MH_TLS_Client_Key_Password], m.TLS_Client_Key_Password);
    w.Set(h, H[MH_TLS_Client_Key_Add_Pass], abs(m.TLS_Client_Key_Add_Pass));
    w.Set(h, H[MH_NTP_Server_Address_Add], abs(m.NTP_Server_Address_Add));
    w.Set(h, H[MH_NTP_Server_Poll], m.NTP_Server_Poll);
    // MH_Empty_Text_Byte stays 0.

    for (const QString* s :
         {&m.Server_Address, &cd.ClientID.CString, &cd.Will.TopicName.CString, &cd.Will.WillMessage.CString,
          &cd.Username.CString, &cd.Password.CString, &m.TLS_Server_Cert, &m.TLS_Client_Cert,
          &m.TLS_Client_Key, &m.TLS_Client_Key_Pass, &m.NTP_Server_Address})
        text_z(*s);

    // Subscribe topics: their references, then their texts.
    for (const TMQTTString& t : m.Topic_Filters)
        ref(w.Add_Record(MQTT_String_Ref_Size), MQTT_Topic_Filter_Field, t);
    // Texts are appended straight after the references, so their positions equal the offsets
    // placed earlier only if every earlier text was placed the same way.
    for (const TMQTTString& t : m.Topic_Filters) text_z(t.CString);
    for (const std::int32_t q : m.Topic_Filter_QoS)
        w.Set(w.Add_Record(MQTT_QoS_Size), MQTT_QoS_Field, static_cast<std::uint32_t>(q));

    const auto& S = MQTT_Subscribe_Fields;
    // All subscribe records are written first and their templates only after, since the offsets
    // reserved the whole record table before any template.
    for (const TMQTT_Subscribe_Data& s : m.Subscribe_Data) {
        const qsizetype r = w.Add_Record(MQTT_Subscribe_Size);
        w.Set(r, S[MS_Position], s.Position);
        w.Set(r, S[MS_Length], s.Length);
        w.Set(r, S[MS_Type_SubData], s.Type_SubData);
        w.Set(r, S[MS_Input_Template_Add], abs(s.Input_Template_Add));
        w.Set(r, S[MS_Output_Template_Add], abs(s.Output_Template_Add));
        w.Set(r, S[MS_IP_Address], s.IP_Address);
        w.Set(r, S[MS_Port], s.Port);
        w.Set(r, S[MS_Proto], s.Proto);
    }
    // Input then output template per record, as in Assign_MQTT_Offsets.
    for (const TMQTT_Subscribe_Data& s : m.Subscribe_Data) {
        text_z(s.Input_Template);
        text_z(s.Output_Template);
    }

    const auto& P = MQTT_Publish_Fields;
    for (const TMQTT_Publish_Data& p : m.Publish_Data) {
        const qsizetype r = w.Add_Record(MQTT_Publish_Size);
        w.Set(r, P[MP_Desc_Add], abs(p.Desc_Add));
        ref(r, P[MP_Publish_Topic], p.Publish_Topic);
        w.Set(r, P[MP_Retained], p.Retained);
        w.Set(r, P[MP_QoS], static_cast<std::uint32_t>(p.QoS));
        w.Set(r, P[MP_Input_Template_Add], abs(p.Input_Template_Add));
        w.Set(r, P[MP_Output_Template_Add], abs(p.Output_Template_Add));
        w.Set(r, P[MP_Source_IP_Address], p.Source_IP_Address);
        w.Set(r, P[MP_Position], p.Position);
        w.Set(r, P[MP_Length], p.Length);
        w.Set(r, P[MP_Type_Data], p.Type_Data);
        w.Set(r, P[MP_Timer], p.Timer);
        w.Set(r, P[MP_Options], p.Options);
    }
    // The publish texts follow all publish records, in the same per-record order used for their
    // offsets.
    for (const TMQTT_Publish_Data& p : m.Publish_Data) {
        text_z(p.Description);
        text_z(p.Publish_Topic.CString);
        text_z(p.Input_Template);
        text_z(p.Output_Template);
    }
    // The writer's position after the last text, which is the section's byte count.
    return static_cast<int>(w.Pos());
}

} // namespace quillon::image
