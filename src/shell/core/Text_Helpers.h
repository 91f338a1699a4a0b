#pragma once
// Small text helpers shared by the editors.
#include <QString>
#include <QStringList>

namespace quillon {

// Splits a dotted IPv4 address into its four trimmed parts; true when all four are
// decimal numbers from 0 to 255. Parts found before a failure are already set.
bool Split_IP_Address(const QString& text, QString& p1, QString& p2, QString& p3, QString& p4);

// Serial devices of this system that exist, including those another program holds open.
QStringList Get_COM_Ports();
// The same over an explicit list of device paths.
QStringList Get_COM_Ports(const QStringList& candidates);

// The two protocol sides of this variant; returns their number.
int Get_Protocol_Names(QString& name1, QString& name2);

// Helpers of another variant's editor.
QChar Get_Decimal_Separator();
bool Str_To_Real(const QString& text, QChar separator, double& value);
bool Has_No_Dot(const QString& text);
// 0 when the KNX address is valid, 1 otherwise.
int Check_KNX_Address(const QString& text, bool group, bool threeLevel);

} // namespace quillon
