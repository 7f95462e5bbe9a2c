#pragma once
// The save dialog's quality list and size labels.
#include <QLocale>
#include <QString>
#include <cstdint>

// Entries of "cmbQualidade": "Excelente", "Muito boa", "Boa", "Regular", "Baixa".
inline constexpr int kQualityEntries = 5;
// The JPEG quality an entry sets: 100, 80, 60, 50, 30.
int QualityOfEntry(int entry);
// The entry shown for a typed quality: 91..100 "Excelente", 71..90 "Muito
// boa", 51..70 "Boa", 31..50 "Regular", 1..30 "Baixa"; -1 outside 1..100.
int EntryForQuality(int quality);
// A file size as the dialog shows it: bytes / 1024 (integer division) in the
// pattern "#,##0.00 Kb" with the locale's separators.
QString SizeText(int64_t bytes, const QLocale& locale = QLocale());
