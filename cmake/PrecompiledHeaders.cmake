# Precompiled headers: each target parses the standard library, Qt and GoogleTest headers its
# files share once, instead of once per file. Only headers of what the target links are named.
set(TRILHAMAR_PCH_CORE
  <algorithm> <functional> <memory> <optional> <stdexcept> <vector>
  <QByteArray> <QDate> <QDateTime> <QHash> <QList> <QObject> <QPointer> <QString> <QStringList>
  <QVariant> <QVector>)
set(TRILHAMAR_PCH_WIDGETS ${TRILHAMAR_PCH_CORE}
  <QApplication> <QColor> <QComboBox> <QDialog> <QFont> <QImage> <QLabel> <QLineEdit> <QPainter>
  <QPushButton> <QToolButton> <QWidget>)
set(TRILHAMAR_PCH_TESTS ${TRILHAMAR_PCH_WIDGETS}
  <gtest/gtest.h> <QDir> <QFile> <QFileInfo> <QKeyEvent> <QTemporaryDir> <QTest>)

# trilhamar_precompile_headers(target CORE|WIDGETS|TESTS)
function(trilhamar_precompile_headers target kind)
  target_precompile_headers(${target} PRIVATE ${TRILHAMAR_PCH_${kind}})
endfunction()
