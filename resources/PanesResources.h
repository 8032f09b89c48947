// Identifiers of the history browser's navigation panel's resources: its panes and trees.
#pragma once
