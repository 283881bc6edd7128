; The Windows installer: makensis on the build machine, from the folder the zip
; is made of (scripts/windows.sh gives the defines):
;   VERSION         the project's version, e.g. 1.1
;   FILE_VERSION    the same in four parts, e.g. 1.1.0.0 (Windows' file version)
;   PACKAGE         the package folder: programs, README.md, LICENSE, licenses/
;   OUTFILE         the setup program to write
;   WINDOW_PROGRAM  defined when the build made surfaxo.exe (PACKAGE holds it)
; Silent with /S, both ways; /D=C:\folder picks another folder.

Unicode true
; A 64-bit installer: the programs are 64-bit, and so is the Wine that tests it.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!ifndef VERSION | FILE_VERSION | PACKAGE | OUTFILE
  !error "makensis -DVERSION=... -DFILE_VERSION=... -DPACKAGE=... -DOUTFILE=... surfaxo.nsi"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Surfaxo"
!define UNINSTALLER "uninstall.exe"

Name "Surfaxo ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Surfaxo"
BrandingText "Surfaxo ${VERSION}"

VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "Surfaxo"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "Surfaxo"
VIAddVersionKey /LANG=0 "FileDescription" "Surfaxo ${VERSION} setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "MIT licence; see LICENSE and licenses\README.txt"

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The program speaks Spanish; its installer follows the system's language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Spanish"

; Every file, once: the installer packs it and the uninstaller removes it by
; name, so that a folder chosen with files of its own loses none of them.
; ACTION is PackFile or RemoveFile; FOLDER is "" or a subfolder.
!macro EachFile ACTION
  !ifdef WINDOW_PROGRAM
    !insertmacro ${ACTION} "" "surfaxo.exe"
  !endif
  !insertmacro ${ACTION} "" "surfaxo-eval.exe"
  !insertmacro ${ACTION} "" "README.md"
  !insertmacro ${ACTION} "" "LICENSE"
  !insertmacro ${ACTION} "licenses" "README.txt"
  !insertmacro ${ACTION} "licenses" "GPL-3.txt"
  !insertmacro ${ACTION} "licenses" "giflib.txt"
  !insertmacro ${ACTION} "licenses" "libimagequant.txt"
  !insertmacro ${ACTION} "licenses" "libpng.txt"
  !insertmacro ${ACTION} "licenses" "mingw-w64.txt"
  !insertmacro ${ACTION} "licenses" "zlib.txt"
!macroend

!macro PackFile FOLDER NAME
  !if "${FOLDER}" == ""
    SetOutPath "$INSTDIR"
    File "${PACKAGE}/${NAME}"
  !else
    SetOutPath "$INSTDIR\${FOLDER}"
    File "${PACKAGE}/${FOLDER}/${NAME}"
  !endif
!macroend

!macro RemoveFile FOLDER NAME
  !if "${FOLDER}" == ""
    Delete "$INSTDIR\${NAME}"
  !else
    Delete "$INSTDIR\${FOLDER}\${NAME}"
  !endif
!macroend

Function .onInit
  ; The menu entry for every user, as the folder in Program Files is.
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Surfaxo"
  !insertmacro EachFile PackFile
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  !ifdef WINDOW_PROGRAM
    CreateShortcut "$SMPROGRAMS\Surfaxo.lnk" "$INSTDIR\surfaxo.exe"
  !endif

  ; What Windows' list of programs shows and runs to uninstall.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Surfaxo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Surfaxo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  !ifdef WINDOW_PROGRAM
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\surfaxo.exe"'
  !endif
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, the unit the list of programs expects.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  !insertmacro EachFile RemoveFile
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only when empty: files the user put there stay, and so does their folder.
  RMDir "$INSTDIR\licenses"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Surfaxo.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
