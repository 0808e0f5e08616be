# cmake --install into a scratch prefix, then check what it gave.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}" RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install falhou: ${rc}")
endif()
foreach(f bin/golazzo bin/golazzo-make-install-tree bin/golazzo-chances
          share/applications/golazzo-2001.desktop share/icons/hicolor/scalable/apps/golazzo-2001.svg)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "faltou ${f}")
  endif()
endforeach()
# The manual pages, where the build had gzip to compress them.
if(EXISTS "${BUILD}/dist/golazzo.1.gz")
  foreach(pagina golazzo golazzo-make-install-tree golazzo-chances)
    if(NOT EXISTS "${PREFIX}/share/man/man1/${pagina}.1.gz")
      message(FATAL_ERROR "faltou share/man/man1/${pagina}.1.gz")
    endif()
  endforeach()
endif()
# The screenshot tool and the bench stay in the build folder.
file(GLOB programas RELATIVE "${PREFIX}/bin" "${PREFIX}/bin/*")
list(SORT programas)
if(NOT programas STREQUAL "golazzo;golazzo-chances;golazzo-make-install-tree")
  message(FATAL_ERROR "instalou outros programas em bin: ${programas}")
endif()
find_program(VALIDA desktop-file-validate)
if(VALIDA)
  execute_process(COMMAND ${VALIDA} "${PREFIX}/share/applications/golazzo-2001.desktop"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "entrada de menu inválida: ${out}")
  endif()
endif()
# The installed program starts on a fresh data folder and keeps running
# until it is stopped; it exits on its own only on a failure.
set(dados "${PREFIX}/dados")
file(MAKE_DIRECTORY "${dados}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${dados} QT_QPA_PLATFORM=offscreen
                        timeout 8 "${PREFIX}/bin/golazzo"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 124)
  message(FATAL_ERROR "o programa instalado não ficou aberto (saída ${rc}): ${out}")
endif()
if(NOT EXISTS "${dados}/Golazzo 2001/Golazzo.db")
  message(FATAL_ERROR "o programa instalado não instalou a árvore padrão")
endif()
# The installed CSV tool reads that tree: a header and one row per club.
execute_process(COMMAND "${PREFIX}/bin/golazzo-chances" --simulacoes 2000 "${dados}/Golazzo 2001/Golazzo.db"
                RESULT_VARIABLE rc OUTPUT_VARIABLE csv ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "golazzo-chances instalado falhou (saída ${rc}): ${err}")
endif()
string(REGEX MATCHALL "\n" linhas "${csv}")
list(LENGTH linhas n)
if(NOT n EQUAL 29)
  message(FATAL_ERROR "golazzo-chances instalado deu ${n} linhas em vez de 29")
endif()
