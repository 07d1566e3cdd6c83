# Precompiled headers: the standard library, Qt and GoogleTest headers that most files include are
# parsed once for each kind of target instead of once per file. The first target of a kind makes
# the kind's header and the later ones reuse it, so a kind's targets must be compiled with the same
# flags (the libraries optimised, the tests not). Only headers of what the kind links are named.
set(TRILHAMAR_PCH_CORE
  <algorithm> <functional> <memory> <optional> <stdexcept> <vector>
  <QByteArray> <QDate> <QDateTime> <QHash> <QList> <QObject> <QPointer> <QString> <QStringList>
  <QVariant> <QVector>)
set(TRILHAMAR_PCH_WIDGETS ${TRILHAMAR_PCH_CORE}
  <QApplication> <QColor> <QComboBox> <QDialog> <QFont> <QImage> <QLabel> <QLineEdit> <QPainter>
  <QPushButton> <QToolButton> <QWidget>)
# Not <QTest>: its headers read macros naming each test target's own folders, and a header
# precompiled with other values of them is refused.
set(TRILHAMAR_PCH_TESTS ${TRILHAMAR_PCH_WIDGETS}
  <gtest/gtest.h> <QDir> <QFile> <QFileInfo> <QKeyEvent> <QTemporaryDir>)

# trilhamar_precompile_headers(target CORE|WIDGETS|TESTS)
function(trilhamar_precompile_headers target kind)
  get_property(maker GLOBAL PROPERTY TRILHAMAR_PCH_MAKER_${kind})
  if(maker)
    target_precompile_headers(${target} REUSE_FROM ${maker})
  else()
    target_precompile_headers(${target} PRIVATE ${TRILHAMAR_PCH_${kind}})
    set_property(GLOBAL PROPERTY TRILHAMAR_PCH_MAKER_${kind} ${target})
  endif()
endfunction()
