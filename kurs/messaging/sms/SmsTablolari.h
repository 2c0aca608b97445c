#pragma once
// The bulk SMS form's in-memory tables and their record files. The recipient
// list (".sms") and the templates ("SmsSablon.ini") are files of fixed-length
// records, one per row, no header: per field one presence byte (1 = has a
// value), then the value: a text in code page 1254 ended by a zero byte in a
// slot one byte longer than the field's size, a boolean as a 16-bit
// little-endian 1 or 0.
#include <QByteArray>
#include <QList>
#include <QString>

#include "kurs/messaging/sms/SmsMesaji.h"

namespace platform::db {
class MemoryTable;
}

namespace kurs::messaging::sms {

// RxSms_Ds: GONDER, ADI, SOYADI, GSM, DUZGUNCEPTEL, DURUM, MESAJ, GSMAnne,
// GSMAnneDuzgun, GSMBaba, GSMBabaDuzgun; before every post the three
// normalised numbers are made again from GSM, GSMAnne and GSMBaba.
void aliciTablosunuKur(platform::db::MemoryTable& tablo);
// RxMesajSablon_Ds: MESAJ (160).
void sablonTablosunuKur(platform::db::MemoryTable& tablo);

// One row of the recipient table as the hand-over file needs it.
SmsAlicisi aliciSatiri(const platform::db::MemoryTable& tablo);
// Every row, from the first, the table left on the row it stood on.
QList<SmsAlicisi> alicilar(platform::db::MemoryTable& tablo);

// The length of one record of the table's fields.
int kayitUzunlugu(const platform::db::MemoryTable& tablo);
QByteArray tabloKayitlari(platform::db::MemoryTable& tablo);
// Empties the table and appends and posts one row per record (so the
// table's before-post rules run); a cut last record is an error and leaves
// the table as it was (platform::files::RecordFileError).
void tabloKayitlariniYukle(platform::db::MemoryTable& tablo, const QByteArray& kayitlar);
void tabloDosyasiKaydet(platform::db::MemoryTable& tablo, const QString& dosyaAdi);
void tabloDosyasiYukle(platform::db::MemoryTable& tablo, const QString& dosyaAdi);

} // namespace kurs::messaging::sms
