# Precompiled headers: the system and project headers that nearly every source of a target includes
# are compiled once per target instead of once per source. Parsing Qt, the standard library and the
# score model's headers is most of the cost of a translation unit here (a test source reads about
# 200,000 preprocessed lines), so this roughly halves a build from scratch.
#
# Each target compiles its own header (the flags and definitions of the targets differ, so one
# compiled header cannot serve them all); a change to a header listed here rebuilds every source of
# the targets that list it, as a change to such a header already did for nearly all of them.
#
# Included after every target is defined (top-level CMakeLists.txt).

option(NUMBRIX_PCH "Compile the headers nearly every source includes once per target" ON)

# The standard and Qt Core headers that every library of the system uses.
set(numbrix_pch_core
  <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <span> <vector>
  <QByteArray> <QChar> <QHash> <QList> <QString> <QStringList>)
set(numbrix_pch_gui ${numbrix_pch_core}
  <QColor> <QFont> <QImage> <QPainter> <QPainterPath> <QPoint> <QRect> <QTransform>)
set(numbrix_pch_widgets ${numbrix_pch_gui}
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QLabel> <QLineEdit> <QPushButton>
  <QWidget>)
set(numbrix_pch_test <gtest/gtest.h> <gmock/gmock.h>)

# The project's widest headers per layer (in double quotes, so that CMake takes them as include
# names, not as files of this folder): those that most sources of the target include. A header that
# only some sources of a target include stays out of its list, above all the score buffer's and the
# main window's, which change often: every change to a listed header rebuilds every source of the
# target, those that never include it too.
set(numbrix_pch_model [["Nbx4.Basic.Globals.h"]])
set(numbrix_pch_text ${numbrix_pch_model} [["Nbx4.ABC.Common.h"]])
set(numbrix_pch_symbols ${numbrix_pch_text} [["Nbx4.Symbol.Common.h"]] [["MyUtils.GDIPlus.Path.h"]])
set(numbrix_pch_buffer ${numbrix_pch_symbols} [["Nbx4.SimpleBuffer.h"]])
# The dialogs: few of them know the score buffer or the symbols.
set(numbrix_pch_dialogs ${numbrix_pch_text} [["MyUtils.GDIPlus.Path.h"]] [["MyUtils.VCL.h"]]
  [["Nbx4.HMI.Preview.h"]])
# The editor window's sources: most of them are methods of the main window over the score buffer.
set(numbrix_pch_app ${numbrix_pch_buffer} [["Nbx4.Form.Main.h"]] [["MyUtils.Windows.h"]])

# numbrix_precompile(<target> <header>...): the target's sources see the headers compiled once.
function(numbrix_precompile target)
  if(NUMBRIX_PCH AND TARGET ${target})
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

numbrix_precompile(foundation-core ${numbrix_pch_core} ${numbrix_pch_model})
numbrix_precompile(foundation-gfx ${numbrix_pch_gui} ${numbrix_pch_model})
numbrix_precompile(foundation-ui ${numbrix_pch_widgets} ${numbrix_pch_model})
numbrix_precompile(abc ${numbrix_pch_gui} ${numbrix_pch_text})
numbrix_precompile(playback ${numbrix_pch_core} ${numbrix_pch_model})
numbrix_precompile(symbols ${numbrix_pch_gui} ${numbrix_pch_symbols})
numbrix_precompile(buffer ${numbrix_pch_gui} ${numbrix_pch_buffer})
numbrix_precompile(dialogs ${numbrix_pch_widgets} ${numbrix_pch_dialogs})
numbrix_precompile(app ${numbrix_pch_widgets} ${numbrix_pch_app})

# Test programs: the layer's headers, GoogleTest and GoogleMock, and the test support most of a
# layer's tests share.
numbrix_precompile(test-foundation ${numbrix_pch_core} ${numbrix_pch_model} ${numbrix_pch_test})
numbrix_precompile(test-abc ${numbrix_pch_gui} ${numbrix_pch_text} ${numbrix_pch_test})
numbrix_precompile(test-gfx ${numbrix_pch_gui} ${numbrix_pch_model} ${numbrix_pch_test})
numbrix_precompile(test-playback ${numbrix_pch_core} ${numbrix_pch_model} ${numbrix_pch_test})
numbrix_precompile(test-symbols ${numbrix_pch_gui} ${numbrix_pch_symbols} ${numbrix_pch_test})
numbrix_precompile(test-buffer ${numbrix_pch_gui} ${numbrix_pch_buffer} ${numbrix_pch_test}
  ${PROJECT_SOURCE_DIR}/tests/buffer/BufferTestSupport.h)
numbrix_precompile(test-ui ${numbrix_pch_widgets} ${numbrix_pch_model} ${numbrix_pch_test} <QTest>)
numbrix_precompile(test-dialogs ${numbrix_pch_widgets} ${numbrix_pch_text} ${numbrix_pch_test} <QTest>)
numbrix_precompile(test-app ${numbrix_pch_widgets} ${numbrix_pch_app} ${numbrix_pch_test} <QTest>
  [["Nbx4MainWindowTest.h"]] [["Rk.ABCSynRichEdit.h"]])
