# cpack -G DEB into a scratch folder, then check the package: its files, the
# libraries found by dpkg-shlibdeps, lintian, the metainfo and the menu entry.
find_program(DPKG_DEB dpkg-deb)
find_program(SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_DEB OR NOT SHLIBDEPS)
  message("PACOTE PULADO: dpkg-deb e dpkg-shlibdeps (pacote dpkg-dev) não estão instalados")
  return()
endif()

file(REMOVE_RECURSE "${SAIDA}")
file(MAKE_DIRECTORY "${SAIDA}")
execute_process(COMMAND ${CPACK} -G DEB -B "${SAIDA}" --config "${BUILD}/CPackConfig.cmake"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack falhou (${rc}):\n${out}")
endif()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arq OUTPUT_STRIP_TRAILING_WHITESPACE)
file(GLOB debs "${SAIDA}/golazzo-2001_*_${arq}.deb")
list(LENGTH debs n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "esperava um golazzo-2001_VERSÃO_${arq}.deb em ${SAIDA}, achei: ${debs}")
endif()
list(GET debs 0 deb)
message("pacote: ${deb}")

# The files, under /usr.
set(raiz "${SAIDA}/raiz")
execute_process(COMMAND ${DPKG_DEB} -x "${deb}" "${raiz}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x falhou: ${rc}")
endif()
set(metainfo usr/share/metainfo/org.golazzo2001.Golazzo2001.metainfo.xml)
set(entrada usr/share/applications/golazzo-2001.desktop)
foreach(f usr/bin/golazzo usr/bin/golazzo-chances usr/bin/golazzo-make-install-tree ${entrada} ${metainfo}
          usr/share/icons/hicolor/scalable/apps/golazzo-2001.svg
          usr/share/doc/golazzo-2001/copyright usr/share/doc/golazzo-2001/changelog.gz
          usr/share/man/man1/golazzo.1.gz usr/share/man/man1/golazzo-chances.1.gz
          usr/share/man/man1/golazzo-make-install-tree.1.gz)
  if(NOT EXISTS "${raiz}/${f}")
    message(FATAL_ERROR "o pacote não tem /${f}")
  endif()
endforeach()

# Only the program and the tools for users: the screenshot tool and the bench
# are the project's own, built on the test support, and stay out.
file(GLOB programas RELATIVE "${raiz}/usr/bin" "${raiz}/usr/bin/*")
list(SORT programas)
if(NOT programas STREQUAL "golazzo;golazzo-chances;golazzo-make-install-tree")
  message(FATAL_ERROR "o pacote leva outros programas em /usr/bin: ${programas}")
endif()
# No program shipped links Qt Test.
find_program(OBJDUMP objdump)
if(OBJDUMP)
  foreach(p ${programas})
    execute_process(COMMAND ${OBJDUMP} -p "${raiz}/usr/bin/${p}" OUTPUT_VARIABLE cabecalho ERROR_QUIET)
    if(cabecalho MATCHES "NEEDED[ \t]+libQt6Test")
      message(FATAL_ERROR "/usr/bin/${p} usa a biblioteca de testes do Qt")
    endif()
  endforeach()
endif()

# The dependencies: the Qt libraries found by dpkg-shlibdeps, and the SQLite plugin named by hand.
execute_process(COMMAND ${DPKG_DEB} -f "${deb}" Depends OUTPUT_VARIABLE depende OUTPUT_STRIP_TRAILING_WHITESPACE)
message("Depends: ${depende}")
foreach(d libqt6widgets6 libqt6sql6 libqt6multimedia6 libturbojpeg0 libsqlite3-0 libqt6sql6-sqlite)
  if(NOT depende MATCHES "(^|, )${d}( |,|$)")
    message(FATAL_ERROR "Depends não tem ${d}: ${depende}")
  endif()
endforeach()
# Qt Test serves the project's tests and tools, never the package.
if(depende MATCHES "libqt6test")
  message(FATAL_ERROR "Depends tem a biblioteca de testes do Qt: ${depende}")
endif()

find_program(LINTIAN lintian)
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --fail-on error,warning --tag-display-limit 0 "${deb}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE erro)
  message("lintian:\n${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lintian achou erros ou avisos (${rc}):\n${out}${erro}")
  endif()
else()
  message("lintian não está instalado: verificação não feita")
endif()

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net "${raiz}/${metainfo}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message("appstreamcli:\n${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate falhou (${rc}):\n${out}")
  endif()
else()
  message("appstreamcli não está instalado: verificação não feita")
endif()

find_program(VALIDA desktop-file-validate)
if(VALIDA)
  execute_process(COMMAND ${VALIDA} "${raiz}/${entrada}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "entrada de menu inválida: ${out}")
  endif()
else()
  message("desktop-file-validate não está instalado: verificação não feita")
endif()
