-- Account groupings.

INSERT INTO CUG (COMPANIA, AGRUPACION, DESCRIPCION) VALUES
  ('01', 'EXTRAS', 'Horas extras de todas las áreas'), ('01', 'PRESTACIONES', 'Prestaciones sociales'),
  ('01', 'SUELDOS', 'Sueldos sin incapacidades'), ('02', 'SUELDOS', 'Sueldos de la distribuidora');
INSERT INTO CUGH (COMPANIA, AGRUPACION, REFERENCIA, SIGNO, FACTOR) VALUES
  ('01', 'EXTRAS', '510515', '+', 100), ('01', 'EXTRAS', '720515', '+', 100),
  ('01', 'PRESTACIONES', '510530', '+', 100), ('01', 'PRESTACIONES', '510536', '+', 100),
  ('01', 'PRESTACIONES', '510539', '+', 100),
  ('01', 'SUELDOS', '510503', '+', 70), ('01', 'SUELDOS', '510506', '+', 100), ('01', 'SUELDOS', '510524', '-', 100),
  ('01', 'SUELDOS', '520506', '+', 100), ('01', 'SUELDOS', '720506', '+', 100),
  ('02', 'SUELDOS', '520506', '+', 100);

-- One distribution of each kind.

INSERT INTO DNOM (CNSDNOM, DESCRIPCION, TIPO, INDICETRC, CODIGO, TPDISTRIBUYE) VALUES
  ('BONO', 'Bonificación repartida en dos conceptos', 'Concepto', '', '1202', 'Distribuir'),
  ('MANTENIMIENTO', 'Mantenimiento a cargo de la planta', 'Estructura', 'Ccosto', '3030', 'Distribuir'),
  ('GERENCIA', 'Gerente entre las tres áreas', 'Empleado', 'Area', '1001', 'Distribuir'),
  ('SUPERVISOR', 'Supervisor entre tostión y empaque', 'MultipleEstEmp', '', '1006', 'Distribuir'),
  ('TRASLADOS', 'Reparto por días al cambiar de estructura', 'CambioEstructura', '', '', 'Igual'),
  ('PROPINAS', 'Propinas de la sala de ventas', 'Propina', '', '1004', 'Igual');
UPDATE DNOM SET COMPANIA = '01', CDGCIA = '01', ESTADO = 'A', ANO = '2024', MES = '01', PERIODO = '01',
  FCH_VINI = '2024-01-01 00:00:00.00', FCH_VFIN = '2030-12-31 00:00:00.00';

INSERT INTO DNOX (CNSDNOM, CODIGODIST, PORCENTAJE) VALUES
  ('BONO', '1201', 60), ('BONO', '1203', 40),
  ('MANTENIMIENTO', '3010', 65), ('MANTENIMIENTO', '3020', 35),
  ('GERENCIA', 'ADM', 50), ('GERENCIA', 'COM', 20), ('GERENCIA', 'PRO', 30),
  ('TRASLADOS', 'Area', 100), ('TRASLADOS', 'Ccosto', 100);
INSERT INTO DNOX (CNSDNOM, CODIGODIST, PORCENTAJE, AREA, DPTO, CCOSTO, SECCION, GRUPO, SUBGRUPO, NIVEL, SUC_CIA,
                  UBICACION) VALUES
  ('SUPERVISOR', '000001', 70, 'PRO', 'PLA', '3010', 'TOS', 'OPE', 'ROT', '3', 'MZL', '17001'),
  ('SUPERVISOR', '000002', 30, 'PRO', 'PLA', '3020', 'EMP', 'OPE', 'ROT', '3', 'MZL', '17001'),
  ('PROPINAS', '000001', 100, 'COM', 'VEN', '2010', 'OFI', 'ADM', 'FIJ', '2', 'BOG', '11001');
UPDATE DNOX SET SIGNO = '+', MNJAGRUPACION = '0';
