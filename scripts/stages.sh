# Wall time by stage, for ./test.sh and the scripts it runs (sourced, not run).
# Each stage appends "start end status name" to the file SURFAXO_STAGES
# names (when set), so that stages run by scripts beside each other land in
# one table, which stage_table prints in the order the stages started.

# stage NAME COMMAND...: runs the command as a stage; its status is the
# command's. A function runs in a subshell with set -e on, so that a step
# of it that fails fails the stage: call stage as a command of its own (or
# with &). After "||" or in an "if" the shell turns set -e off for all
# that runs inside, so there give it one command, whose status is the
# stage's (a program, or sh SCRIPT).
stage() {
  stage_name=$1
  shift
  stage_start=$(date +%s)
  case $- in *e*) stage_e=-e ;; *) stage_e=+e ;; esac
  set +e
  (set -e; "$@")
  stage_status=$?
  set $stage_e
  if [ -n "${SURFAXO_STAGES:-}" ]; then
    echo "$stage_start $(date +%s) $stage_status $stage_name" >> "$SURFAXO_STAGES"
  fi
  return $stage_status
}

# stage_table START: the table, with the time from START (date +%s) to now.
stage_table() {
  [ -s "${SURFAXO_STAGES:-}" ] || return 0
  echo
  echo "Wall time by stage (minutes:seconds; stages overlap where they ran side by side):"
  sort -n "$SURFAXO_STAGES" | awk -v t0="$1" '
    function mmss(s) { return sprintf("%d:%02d", s / 60, s % 60) }
    { name = $4; for (i = 5; i <= NF; i++) name = name " " $i
      printf "  %-60s %6s  from %6s%s\n", name, mmss($2 - $1), mmss($1 - t0),
             $3 == 0 ? "" : "  (failed)" }'
  printf "  %-60s %6s\n" "all of it" "$(awk -v s=$(($(date +%s) - $1)) 'BEGIN { printf "%d:%02d", s / 60, s % 60 }')"
}
